// The browser build's frame pacing: the page only shows what was drawn once
// the program hands control back to the browser.
#pragma once

namespace sl {

// Returns at the browser's next animation frame (the frame loop's wait).
void WaitForAnimationFrame();

}  // namespace sl
