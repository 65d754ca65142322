// Debian's Chromium, headless, driven through its DevTools protocol:
// nothing is downloaded. WebGL2 runs on SwiftShader (software).
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

function findChromium() {
  for (const p of [process.env.SIEGELINE_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (p && fs.existsSync(p)) return p;
  throw new Error('no Chromium found (apt-get install chromium, or set SIEGELINE_CHROMIUM)');
}

class CleanupError extends Error {}

function signalGroup(pid, signal) {
  try { process.kill(-pid, signal); } catch (e) { /* the group has ended */ }
}

// Whether every process of the group has ended within `ms`.
async function groupEnded(pid, ms) {
  for (const end = Date.now() + ms; Date.now() < end;) {
    try { process.kill(-pid, 0); } catch (e) { return e.code === 'ESRCH'; }
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

// Starts the browser with its own profile folder (kept across reloads).
// warmGraphics: see below; false leaves the browser's graphics start in the page's figures.
async function launch({width = 405, height = 878, scale = 1, profileDir, extraArgs = [], warmGraphics = true} = {}) {
  const profile = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), 'siegeline-chromium-'));
  const args = [
    '--headless=new', '--no-sandbox', '--disable-gpu-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--ignore-gpu-blocklist', '--enable-webgl', '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=no-user-gesture-required', '--disable-crash-reporter', '--disable-breakpad',
    `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
    ...extraArgs, 'about:blank',
  ];
  // Its own process group: closing waits for every helper process (renderer,
  // GPU, zygote), not just the first, before the profile folder goes.
  const child = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  const port = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + text)), 30000);
    child.stderr.on('data', (d) => {
      text += d.toString();
      const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error('Chromium exited with ' + code + ':\n' + text)); });
  });
  const targets = await CDP.List({port});
  const page = targets.find((t) => t.type === 'page');
  const client = await CDP({port, target: page});
  const {Page, Runtime, Emulation} = client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: scale, mobile: scale > 1});
  if (scale > 1) await Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 1});
  // A browser just started brings its graphics (its GPU process, here
  // SwiftShader) up once, the first time a page asks for WebGL, and that page
  // waits for it; a player's browser, open already, normally has them up (it
  // draws its pages with them). One WebGL context made on the blank page
  // waits for that start here, so the page's figure (page open -> loading
  // screen) leaves the browser's own one-off start out. web/test/startup.js
  // reports the figure both ways.
  if (warmGraphics) await Runtime.evaluate({expression: "!!document.createElement('canvas').getContext('webgl2')"});
  const logs = [];
  const waiters = [];
  Runtime.consoleAPICalled(({type, args: a}) => {
    const line = a.map((x) => (x.value !== undefined ? String(x.value) : x.description || '')).join(' ');
    logs.push({type, line});
    if (process.env.SIEGELINE_WEB_VERBOSE) console.error(`[page ${type}] ${line}`);
    for (const w of waiters.slice()) if (w.test(line)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(line); }
  });
  Runtime.exceptionThrown(({exceptionDetails}) => {
    const line = 'exception: ' + (exceptionDetails.exception && exceptionDetails.exception.description || exceptionDetails.text);
    logs.push({type: 'error', line});
    if (process.env.SIEGELINE_WEB_VERBOSE) console.error('[page] ' + line);
  });

  return {
    logs,
    profile,
    async open(url) {
      logs.length = 0;
      await Page.navigate({url});
      await Page.loadEventFired();
    },
    // The first console line matching `re`, waiting up to `ms` of real time.
    waitForLog(re, ms) {
      const hit = logs.find((l) => re.test(l.line));
      if (hit) return Promise.resolve(hit.line);
      return new Promise((resolve, reject) => {
        const w = {test: (line) => re.test(line), resolve: (line) => { clearTimeout(timer); resolve(line); }};
        const timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no console line like ${re} within ${ms} ms; last lines:\n` +
                           logs.slice(-15).map((l) => '  ' + l.line).join('\n')));
        }, ms);
        waiters.push(w);
      });
    },
    async evaluate(expression) {
      const r = await Runtime.evaluate({expression, returnByValue: true, awaitPromise: true});
      if (r.exceptionDetails) throw new Error('evaluate failed: ' + expression + ': ' + r.exceptionDetails.text);
      return r.result.value;
    },
    // One finger: touchStart / touchMove / touchEnd at CSS pixel [x, y].
    async touch(type, [x, y]) {
      await client.Input.dispatchTouchEvent({type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
    },
    async screenshot(file) {
      const {data} = await Page.captureScreenshot({format: 'png'});
      fs.writeFileSync(file, Buffer.from(data, 'base64'));
    },
    // Ends the browser and every process it started, then removes its
    // profile folder. A folder that cannot be removed throws a CleanupError:
    // a problem of the test machine, not a failed check of the game.
    async close() {
      try { await client.close(); } catch (e) { /* already gone */ }
      const exited = new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.on('exit', r)));
      signalGroup(child.pid, 'SIGTERM');
      await exited;
      if (!(await groupEnded(child.pid, 10000))) {
        signalGroup(child.pid, 'SIGKILL');
        await groupEnded(child.pid, 5000);
      }
      if (profileDir) return;
      try {
        // A helper may still be flushing as it ends: retry a busy folder.
        fs.rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
      } catch (e) {
        throw new CleanupError(`the profile folder ${profile} was not removed: ${e.message}`);
      }
    },
  };
}

module.exports = {launch, CleanupError};
