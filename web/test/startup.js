// Page open -> loading screen (the first frame), the median of several
// visits, each in a new browser with a new profile (nothing cached, nothing
// compiled), as the browser test's first visit. Half the visits bring the
// browser's graphics up on a blank page first (the browser test's figure),
// half leave that one-off start in the page's time; the two alternate so the
// machine's load falls on both alike.
//   node web/test/startup.js DIST [RUNS]    (RUNS visits each way, 5 unless given)
'use strict';
const path = require('path');
const {launch} = require('./browser');
const serve = require('../serve');

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const runs = Number(process.argv[3] || 5);

function median(list) {
  const s = list.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

async function visit(base, warmGraphics) {
  const browser = await launch({warmGraphics});
  try {
    await browser.open(`${base}/?data=fresh`);
    for (let i = 0; i < 600; ++i) {
      const times = await browser.evaluate('window.slTimes && window.slTimes.firstFrame ? window.slTimes : null');
      if (times) return times;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error('no first frame within 30 s');
  } finally {
    await browser.close();
  }
}

async function main() {
  const server = await new Promise((resolve) => {
    const s = serve.start(dist, 0, [], (port) => resolve({s, port}));
  });
  const base = `http://127.0.0.1:${server.port}`;
  const firstFrames = {warm: [], cold: []};
  const gameStarts = [];  // runtime ready -> first frame: the game's own start, either way
  try {
    for (let i = 0; i < runs; ++i) {
      for (const way of ['warm', 'cold']) {
        const t = await visit(base, way === 'warm');
        firstFrames[way].push(t.firstFrame);
        if (t.runtimeReady !== undefined) gameStarts.push(t.firstFrame - t.runtimeReady);
        const at = (v) => (v === undefined ? '-' : Math.round(v));
        console.log(`${way}: loading screen ${at(t.firstFrame)} ms (WebGL checked ${at(t.webglChecked)}, ` +
                    `runtime ready ${at(t.runtimeReady)})`);
      }
    }
  } finally {
    server.s.close();
  }
  const fmt = (list) => `${Math.round(median(list))} ms (${list.map(Math.round).sort((a, b) => a - b).join(', ')})`;
  console.log(`page open -> loading screen, median of ${runs}: graphics up first ${fmt(firstFrames.warm)}; ` +
              `browser's graphics start included ${fmt(firstFrames.cold)}`);
  if (gameStarts.length) console.log(`runtime ready -> loading screen, median of ${gameStarts.length}: ${fmt(gameStarts)}`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
