// Runs inside the program's module before it starts: mounts the data folder
// on IndexedDB, loads it, replays the journal of writes that had not reached
// IndexedDB yet, and gives the program the keeping of each write
// (BrowserStorage.cpp). ?data=fresh starts from an empty profile.
(function() {
  var folder = (Module.slDataFolder || '/persistent');
  var prefix = 'siegeline-journal:';
  var journal = null;  // localStorage, when the page may use it
  try { journal = window.localStorage; journal.getItem(prefix); } catch (e) { journal = null; }
  var seq = 0;          // write counter; a flush removes the entries it covered
  var flushing = false, again = false;

  function bytesToText(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function textToBytes(text) {
    var s = atob(text), out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }
  function entries() {
    var list = [];
    if (!journal) return list;
    for (var i = 0; i < journal.length; ++i) {
      var key = journal.key(i);
      if (key && key.indexOf(prefix) === 0) {
        try { list.push({key: key, value: JSON.parse(journal.getItem(key))}); } catch (e) { journal.removeItem(key); }
      }
    }
    return list;
  }
  function ensureDir(path) {
    var parts = path.split('/').slice(1, -1), at = '';
    parts.forEach(function(p) { at += '/' + p; try { FS.mkdir(at); } catch (e) {} });
  }
  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    var covered = seq;
    FS.syncfs(false, function(err) {
      flushing = false;
      if (err) {
        console.error('siegeline: the save could not reach IndexedDB yet: ' + err);
      } else {
        entries().forEach(function(e) { if (e.value.seq <= covered) journal.removeItem(e.key); });
        Module.slStorage.flushes++;
      }
      if (again) { again = false; flush(); }
    });
  }

  Module.slStorage = {
    flushes: 0,
    pending: function() { return entries().length; },
    keep: function(path, bytes) {
      var ok = true;
      if (journal) {
        try {
          journal.setItem(prefix + path, JSON.stringify({seq: ++seq, data: bytesToText(bytes)}));
        } catch (e) {
          ok = false;
        }
      }
      flush();
      // Without a journal the write still reaches IndexedDB, a moment later.
      return ok;
    }
  };

  // The frame loop resumes main from animation frames (Asyncify): main's
  // own return comes long after the runtime's start, and ends the run here.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function() {
    if (typeof Asyncify === 'undefined' || !Asyncify.currData) return;
    Asyncify.whenDone().then(function(code) {
      try { exit(code); } catch (e) { /* exit unwinds with its status */ }
    }, function(e) {
      console.error('siegeline: the game stopped: ' + e);
    });
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    try { FS.mkdir(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    addRunDependency('siegeline-storage');
    var fresh = !!Module.slFreshData;
    function ready() { removeRunDependency('siegeline-storage'); }
    FS.syncfs(true, function(err) {
      if (err) console.error('siegeline: the saved data could not be read: ' + err);
      if (fresh) {
        entries().forEach(function(e) { journal.removeItem(e.key); });
        (function wipe(dir) {
          FS.readdir(dir).forEach(function(name) {
            if (name === '.' || name === '..') return;
            var p = dir + '/' + name;
            if (FS.isDir(FS.stat(p).mode)) { wipe(p); FS.rmdir(p); } else { FS.unlink(p); }
          });
        })(folder);
        FS.syncfs(false, function() { ready(); });
        return;
      }
      // Writes that had not reached IndexedDB are newer than what it holds.
      var replay = entries();
      replay.sort(function(a, b) { return a.value.seq - b.value.seq; });
      replay.forEach(function(e) {
        var path = e.key.substring(prefix.length);
        if (path.indexOf(folder + '/') !== 0) return;
        ensureDir(path);
        FS.writeFile(path, textToBytes(e.value.data));
        seq = Math.max(seq, e.value.seq);
      });
      if (replay.length) {
        FS.syncfs(false, function(err2) {
          if (!err2) replay.forEach(function(e) { journal.removeItem(e.key); });
          ready();
        });
      } else {
        ready();
      }
    });
  });
})();
