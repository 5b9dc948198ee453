// The screen stays on during a race (bundled into grunzel.js ahead of page.js), through the
// Screen Wake Lock where the browser has it; elsewhere nothing happens. The browser lets the
// lock go when the page is hidden; it is asked for again when the race shows once more.
'use strict';

Module.grunzelWakeLock = function (racing) {
  let lock = null;
  let asking = false;
  let refused = false;  // until the page is shown again
  document.addEventListener('visibilitychange', () => {
    refused = false;
    want(racing());
  });

  function want(on) {
    if (!navigator.wakeLock) return;
    if (on && !lock && !asking && !refused && document.visibilityState === 'visible') {
      asking = true;
      navigator.wakeLock.request('screen').then((l) => {
        lock = l;
        lock.addEventListener('release', () => { if (lock === l) lock = null; });
      }, () => { refused = true; /* a hidden page, a policy: the screen may dim */ }).finally(() => {
        asking = false;
      });
    } else if (!on && lock) {
      const l = lock;
      lock = null;
      l.release().catch(() => {});
    }
  }

  // Whether the race runs changes only while the game runs: the page asks whenever the game gives
  // the thread back (page.js), and when the page is shown again.
  return {held: () => lock !== null, update: () => want(racing())};
};
