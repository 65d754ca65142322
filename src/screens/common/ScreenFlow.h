// Where several screens lead: back to the home screen with a campaign
// battlefield laid out behind it, or into a PVP match search.
#pragma once

namespace sl::screens {

// Opens the home screens (CommonPanel, then GamePanel) and lays out the
// next campaign battle. The caller closes its own screen first.
void GoHome();
// Lays out a PVP battle against 1 to 3 mates and opens the match search,
// telling it how many mates it finds. The caller closes its own screens.
void StartPvpMatch();

}  // namespace sl::screens
