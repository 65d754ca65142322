// The page around the game: the canvas in portrait, the loading bar, the
// WebGL2 check, the URL parameters turned into the game's options, and the
// end of a scripted run.
//   ?battle=N | ?pvp=K        start a battle directly
//   ?script=FILE              a scripted run (a file next to the page)
//   ?uidump=console           print the UI dump at the end of the run
//   ?data=fresh               start from an empty profile
//   ?lang=zh|en               the language of the texts (kept, as the settings choice)
//   ?seed, ?frames, ?stats=1, ?ads, ?login, ?compliance, ?network   as on the command line
(function() {
  'use strict';
  // Milliseconds from page open: this script's start, the WebGL check's answer,
  // the runtime's start and the first frame (the loading screen).
  window.slTimes = {pageStart: performance.now()};
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var statusText = document.getElementById('status');
  var fill = document.getElementById('fill');
  var loading = document.getElementById('loading');

  function fail(text) {
    loading.style.display = 'none';
    var e = document.getElementById('error');
    e.textContent = text;
    e.style.display = 'block';
    window.slError = text;
  }

  // Portrait: the whole height, at most 9:19.5 wide; a phone fills its screen.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var width = Math.min(w, Math.round(h * 9 / 16));
    canvas.style.width = width + 'px';
    canvas.style.height = h + 'px';
    return {width: width, height: h};
  }
  window.addEventListener('resize', fit);  // before the game's own listener
  var size = fit();

  var probe = document.createElement('canvas').getContext('webgl2');
  window.slTimes.webglChecked = performance.now();
  if (!probe) {
    fail('This browser cannot show the game: it needs WebGL 2, which is missing or switched off.');
    return;
  }

  var args = ['--data-dir', '/persistent', '--width', String(size.width), '--height', String(size.height)];
  function intParam(name, flag) {
    var v = params.get(name);
    if (v === null) return;
    if (!/^-?[0-9]{1,9}$/.test(v)) { fail('The parameter ' + name + ' must be a whole number.'); throw new Error(name); }
    args.push(flag, v);
  }
  function wordParam(name, flag) {
    var v = params.get(name);
    if (v === null) return;
    if (!/^[a-z0-9-]{1,32}$/.test(v)) { fail('The parameter ' + name + ' is not valid.'); throw new Error(name); }
    args.push(flag, v);
  }
  try {
    intParam('battle', '--battle');
    intParam('pvp', '--pvp');
    intParam('seed', '--seed');
    intParam('frames', '--frames');
    intParam('compliance', '--compliance');
    wordParam('ads', '--ads');
    wordParam('login', '--login');
    wordParam('lang', '--lang');
    wordParam('network', '--network');
  } catch (e) {
    return;
  }
  if (params.get('stats') === '1') args.push('--stats');
  var dump = params.get('uidump');
  if (dump !== null) {
    if (dump !== 'console') { fail('uidump can only be "console".'); return; }
    args.push('--ui-dump', '/tmp/uidump.json');
  }
  var script = params.get('script');
  // Only a file beside the page: no other site, no way up the folders.
  if (script !== null && (!/^[A-Za-z0-9_][A-Za-z0-9_./-]{0,127}$/.test(script) || script.indexOf('..') >= 0)) {
    fail('The script must be a file next to the page.');
    return;
  }
  if (script !== null) args.push('--script', '/tmp/run.jsonl');

  window.Module = {
    canvas: canvas,
    arguments: args,
    slDataFolder: '/persistent',
    slFreshData: params.get('data') === 'fresh',
    preRun: [function() {
      if (script === null) return;
      addRunDependency('siegeline-script');
      fetch(script, {cache: 'no-store'}).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      }).then(function(text) {
        FS.writeFile('/tmp/run.jsonl', text);
        removeRunDependency('siegeline-script');
      }).catch(function(e) {
        fail('The script ' + script + ' could not be read: ' + e.message);
      });
    }],
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        fill.style.width = Math.round(100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
        statusText.textContent = 'Loading…';
      } else if (!text) {
        loading.style.display = 'none';
      }
    },
    // SDL's audio opens on the context it finds in Module.SDL2, at the context's
    // rate. Made here, while the program still downloads and compiles, the
    // context's creation is off the way to the first frame (about 50 ms); at the
    // rate of every sound of the game (22050 Hz) SDL resamples none of them
    // (the music alone about 25 ms before the first frame): the browser does.
    preInit: [function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var context = null;
      try { context = new Context({sampleRate: 22050}); } catch (e) {
        try { context = new Context(); } catch (e2) { return; }  // SDL tries again, or the game runs silent
      }
      Module.SDL2 = {audioContext: context};
    }],
    onRuntimeInitialized: function() { window.slTimes.runtimeReady = performance.now(); },
    slOnFirstFrame: function() {
      window.slTimes.firstFrame = performance.now();
      loading.style.display = 'none';
    },
    onExit: function(code) {
      if (dump === 'console') {
        try {
          console.log('SIEGELINE_UIDUMP ' + Module.FS.readFile('/tmp/uidump.json', {encoding: 'utf8'}));
        } catch (e) {
          console.log('SIEGELINE_UIDUMP {}');
        }
      }
      window.slExitCode = code;
      console.log('SIEGELINE_EXIT ' + code);
    },
    onAbort: function(what) { fail('The game stopped: ' + what); }
  };

  // Browsers start sound only after a tap; resume it on the first one.
  function resumeAudio() {
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
    document.addEventListener(type, resumeAudio, {capture: true});
  });

  var s = document.createElement('script');
  s.src = 'siegeline.js';
  s.onerror = function() { fail('The game could not be downloaded.'); };
  document.body.appendChild(s);
})();
