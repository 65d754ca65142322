// The browser build's end-to-end test in Debian's headless Chromium:
//  1. a first visit signs in, plays level 1 with the bot, returns home: the UI dump shows level 2;
//  2. a reload in the same browser profile shows level 2 again (the save survived);
//  3. a battle's screenshot is not blank and shows the owner colours on the field;
//  4. the page's figures: time from page open to the first frame (the loading screen), download
//     size as served (at most 1.5 MiB gzipped), and the frame time of a busy battle (median and p99
//     over 1000 frames, software WebGL).
// Usage: node web/test/run.js DIST [OUT-DIR]    (exit code 0 when every check passes)
'use strict';
const fs = require('fs');
const path = require('path');
const {launch, CleanupError} = require('./browser');
const {decode} = require('./png');
const serve = require('../serve');

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const out = path.resolve(process.argv[3] || path.join(dist, '..', 'web-test'));
fs.mkdirSync(out, {recursive: true});
const results = [];
function check(name, ok, detail) {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' — ' + detail : ''}`);
}

// Clean-up problems of the test machine (a profile folder left behind) are
// reported as such, never as failed checks of the game.
const cleanups = [];
async function closeBrowser(browser) {
  try {
    await browser.close();
  } catch (e) {
    if (!(e instanceof CleanupError)) throw e;
    cleanups.push(e.message);
    console.log(`clean-up: ${e.message}`);
  }
}

function texts(dump, name) { return (dump.texts || []).filter((t) => t.name === name).map((t) => t.text); }

async function scriptedRun(browser, base, query, ms) {
  await browser.open(`${base}/?${query}`);
  const line = await browser.waitForLog(/^SIEGELINE_UIDUMP /, ms);
  const exit = await browser.waitForLog(/^SIEGELINE_EXIT /, 10000);
  return {dump: JSON.parse(line.substring('SIEGELINE_UIDUMP '.length)), exit: Number(exit.split(' ')[1])};
}

// Owner-coloured blobs on the battlefield (the HUD's bars at the top and the
// buttons at the bottom are left out).
function ownerBlobs(image) {
  const {width, height, pixels} = image;
  const top = Math.round(height * 0.14), bottom = Math.round(height * 0.86);
  const kinds = {
    blue: (r, g, b) => b > 200 && r < 110 && g > 90 && g < 190,
    red: (r, g, b) => r > 200 && g < 110 && b < 110,
  };
  const found = {};
  for (const [kind, is] of Object.entries(kinds)) {
    const seen = new Uint8Array(width * height);
    const blobs = [];
    for (let y = top; y < bottom; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = y * width + x;
        if (seen[i] || !is(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2])) continue;
        const stack = [i];
        seen[i] = 1;
        let n = 0, sx = 0, sy = 0;
        while (stack.length) {
          const j = stack.pop(), jx = j % width, jy = (j - jx) / width;
          ++n; sx += jx; sy += jy;
          for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
            const nx = jx + dx, ny = jy + dy;
            if (nx < 0 || nx >= width || ny < top || ny >= bottom) continue;
            const k = ny * width + nx;
            if (!seen[k] && is(pixels[k * 4], pixels[k * 4 + 1], pixels[k * 4 + 2])) { seen[k] = 1; stack.push(k); }
          }
        }
        if (n >= 60) blobs.push({n, x: sx / n, y: sy / n});
      }
    }
    found[kind] = blobs;
  }
  return found;
}

function distinctColours(image) {
  const set = new Set();
  for (let i = 0; i < image.pixels.length; i += 4 * 7)
    set.add((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | (image.pixels[i + 2] >> 3));
  return set.size;
}

async function main() {
  const server = await new Promise((resolve) => {
    // The request check's page is built beside the game (build-web/fetch-check).
    const s = serve.start(dist, 0, [path.join(__dirname, 'scripts'), path.join(dist, '..')],
                          (port) => resolve({s, port}), {testRoutes: true});
  });
  const base = `http://127.0.0.1:${server.port}`;
  const figures = {};
  let browser = await launch();
  try {
    // 1. First visit: sign in, level 1 with the bot, home again.
    const first = await scriptedRun(browser, base, 'script=first-level.jsonl&uidump=console&data=fresh', 600000);
    const times = await browser.evaluate('window.slTimes');
    figures.firstFrameMs = Math.round(times.firstFrame);
    check('the first level is won and the run ends cleanly', first.exit === 0, `exit ${first.exit}`);
    check('home again after the win', JSON.stringify(first.dump.open) === '["CommonPanel","GamePanel"]',
          JSON.stringify(first.dump.open));
    check('the home screen shows level 2', texts(first.dump, 'Level').includes('第2关'),
          JSON.stringify(texts(first.dump, 'Level')));

    // 2. A reload in the same profile: the save survived.
    const again = await scriptedRun(browser, base, 'script=home.jsonl&uidump=console', 120000);
    check('after a reload the home screen shows level 2 again',
          again.exit === 0 && texts(again.dump, 'Level').includes('第2关'), JSON.stringify(texts(again.dump, 'Level')));
    check('after a reload no sign-in is asked', !texts(again.dump, 'LoginBtn').length && again.exit === 0);

    // 2b. ?lang=en: the same home screen in English, not one Chinese character on it.
    const english = await scriptedRun(browser, base, 'script=home.jsonl&uidump=console&lang=en', 120000);
    const shown = english.dump.texts ? english.dump.texts.map((t) => t.text) : [];
    check('?lang=en names level 2 in English', english.exit === 0 && texts(english.dump, 'Level').includes('Level 2'),
          JSON.stringify(texts(english.dump, 'Level')));
    check('?lang=en shows no Chinese text', shown.length > 0 && !shown.some((t) => /[\u2e80-\u9fff\uff00-\uffef]/.test(t)),
          JSON.stringify(shown));
    const pending = await browser.evaluate('1');
    void pending;
  } finally {
    await closeBrowser(browser);
  }

  // A phone's screen: twice as many pixels as CSS pixels, touch input.
  browser = await launch({scale: 2});
  try {
    // 3. A battle on screen.
    await browser.open(`${base}/?battle=1&data=fresh`);
    await browser.waitForLog(/./, 60000).catch(() => {});
    for (let i = 0; i < 120 && !(await browser.evaluate('!!(window.slTimes && window.slTimes.firstFrame)')); ++i)
      await new Promise((r) => setTimeout(r, 500));
    await new Promise((r) => setTimeout(r, 5000));
    const shot = path.join(out, 'battle.png');
    await browser.screenshot(shot);
    const image = decode(fs.readFileSync(shot));
    const colours = distinctColours(image);
    check('the battle screenshot is not blank', colours > 40, `${colours} colours`);
    const blobs = ownerBlobs(image);
    check('blue and red towers stand on the field', blobs.blue.length >= 1 && blobs.red.length >= 1,
          `blue ${JSON.stringify(blobs.blue.map((b) => [Math.round(b.x), Math.round(b.y), b.n]))}, ` +
          `red ${JSON.stringify(blobs.red.map((b) => [Math.round(b.x), Math.round(b.y), b.n]))}`);
    if (blobs.blue.length && blobs.red.length)
      check('the player\'s tower is below the enemy\'s (level 1)',
            Math.max(...blobs.blue.map((b) => b.y)) > Math.min(...blobs.red.map((b) => b.y)));

    const canvas = await browser.evaluate(
        '({w: Module.canvas.width, h: Module.canvas.height, cw: Module.canvas.clientWidth, ch: Module.canvas.clientHeight})');
    check('the canvas draws at the device pixel ratio, in portrait',
          canvas.w === canvas.cw * 2 && canvas.h === canvas.ch * 2 && canvas.h > canvas.w, JSON.stringify(canvas));

    // A finger drags from the blue tower to the grey one: a road is laid.
    if (blobs.blue.length) {
      // The read-out above the tower carries a blue emblem too: the tower is
      // the lowest sizeable blue shape.
      const from = blobs.blue.filter((b) => b.n >= 200).reduce((a, b) => (b.y > a.y ? b : a), blobs.blue[0]);
      const to = {x: from.x, y: from.y - 0.225 * image.height};
      const road = (img) => {  // road-blue pixels on the way between the two towers
        let n = 0;
        const x0 = Math.round(from.x - 0.035 * img.width), x1 = Math.round(from.x + 0.035 * img.width);
        for (let y = Math.round(to.y + 0.04 * img.height); y < Math.round(from.y - 0.05 * img.height); ++y)
          for (let x = x0; x < x1; ++x) {
            const o = (y * img.width + x) * 4, r = img.pixels[o], g = img.pixels[o + 1], b = img.pixels[o + 2];
            if (b > 180 && b > r + 60 && b > g + 20) ++n;
          }
        return n;
      };
      const before = road(image);
      const css = (p) => [p.x / 2, p.y / 2];
      await browser.touch('touchStart', css(from));
      for (let i = 1; i <= 6; ++i) {
        await new Promise((r) => setTimeout(r, 60));
        await browser.touch('touchMove', css({x: from.x, y: from.y + (to.y - from.y) * i / 6}));
      }
      await browser.touch('touchEnd', css(to));
      await new Promise((r) => setTimeout(r, 2000));
      const roadShot = path.join(out, 'battle-road.png');
      await browser.screenshot(roadShot);
      const after = road(decode(fs.readFileSync(roadShot)));
      check('a touch drag lays a road from the blue tower', after > before + 200, `road pixels ${before} -> ${after}`);
    }

  } finally {
    await closeBrowser(browser);
  }

  // 4. The frame time of a busy battle: three opponents and the bot, 405 x 878 pixels.
  if (!process.env.SIEGELINE_WEB_SKIP_FRAMES) {
    browser = await launch();
    try {
      await browser.open(`${base}/?pvp=3&seed=7&stats=1&frames=1000&script=bot.jsonl&data=fresh`);
      figures.frames = await browser.waitForLog(/^frames \d+: frame time median/, 600000);
    } finally {
      await closeBrowser(browser);
    }
  }

  // 5. The game's request type on the browser's fetch: statuses, errors, time-out, abort.
  browser = await launch();
  try {
    await browser.open(`${base}/fetch-check/`);
    await browser.waitForLog(/^FETCH_DONE/, 60000);
    const got = {};
    let last = null;
    for (const l of browser.logs)
      if (l.line.startsWith('FETCH {')) { last = JSON.parse(l.line.substring(6)); got[last.name] = last; }
    const want = [
      ['ok', 200, '', 'hello'],
      ['missing', 404, 'HTTP 404 Not Found', 'not found'],
      ['failing', 500, 'HTTP 500 Internal Server Error', ''],
      ['slow', 0, 'Operation timed out after 500 milliseconds with 0 bytes received', ''],
      ['aborted', 0, 'request aborted', ''],
      ['unreachable', 0, 'cannot reach http://127.0.0.1:9/nothing', ''],
    ];
    for (const [name, code, error, body] of want) {
      const r = got[name] || {};
      check(`a fetch request: ${name}`, r.code === code && r.error === error && r.body === body && r.progress === 1,
            JSON.stringify(r));
    }
    check('no fetch request is left in flight', last !== null && last.active === 0);
  } finally {
    await closeBrowser(browser);
  }

  // Without WebGL the page says why instead of starting.
  browser = await launch({extraArgs: ['--disable-webgl']});
  try {
    await browser.open(`${base}/`);
    let error = '', shown = '';
    for (let i = 0; i < 40 && !error; ++i) {
      await new Promise((r) => setTimeout(r, 250));
      error = await browser.evaluate('window.slError || ""');
    }
    if (error) shown = await browser.evaluate('getComputedStyle(document.getElementById("error")).display');
    check('without WebGL2 the page shows an error text', /WebGL 2/.test(error) && shown === 'block',
          error || await browser.evaluate('location.href + " " + document.readyState + " " + document.title'));
  } finally {
    await closeBrowser(browser);
    server.s.close();
  }

  // Download size as served (gzip), the program and its data.
  let served = 0;
  for (const f of ['index.html', 'page.js', 'siegeline.js', 'siegeline.wasm', 'siegeline.data']) {
    const file = path.join(dist, f);
    served += serve.gzipped(file, fs.statSync(file)).length;
  }
  figures.downloadMiB = (served / 1048576).toFixed(2);
  // The size is the build's own, the same on any machine: a bar to hold.
  check('the download is at most 1.5 MiB as served (gzip)', served <= 1.5 * 1048576, `${figures.downloadMiB} MiB`);
  console.log(`page open to the loading screen: ${figures.firstFrameMs} ms (goal 1000 ms; the browser's graphics ` +
              `brought up first, web/test/startup.js gives both ways); ` +
              `download: ${figures.downloadMiB} MiB gzipped (bar 1.5 MiB)`);
  console.log('figures: ' + JSON.stringify(figures));
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed` +
              (cleanups.length ? ` (${cleanups.length} clean-up problems of the test machine, listed above)` : ''));
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  const failed = results.filter((r) => !r.ok).length + 1;
  console.log(`${results.length - failed + 1} passed, ${failed} failed`);
  process.exit(1);
});
