#ifdef __EMSCRIPTEN__
#include "platform/host/web/BrowserVibrator.h"

#include <emscripten/emscripten.h>

EM_JS(int, sl_has_vibration, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; });
// A browser may refuse (no user gesture yet, a muted tab): nothing to do about it.
EM_JS(void, sl_vibrate, (double ms), { try { navigator.vibrate(ms); } catch (e) {} });

namespace sl {

std::shared_ptr<Vibrator> BrowserVibrator::Open() {
  if (!sl_has_vibration()) return nullptr;
  return std::make_shared<BrowserVibrator>();
}

void BrowserVibrator::Vibrate(std::int64_t milliseconds) { sl_vibrate(static_cast<double>(milliseconds)); }

void BrowserVibrator::Cancel() { sl_vibrate(0); }

}  // namespace sl
#endif
