// The page's service worker: it keeps the page's files, so that after one visit the game starts
// and plays with the server gone. The build stamps this file with the files' names and a hash
// of their contents; a new build is a new worker, which fetches the new files into a cache of
// its own, takes over and deletes the old caches, so that the copy kept is always one whole
// version, the newest the page has seen.
'use strict';

const Version = '@VERSION@';
const Files = [@FILES@];
const CacheName = 'grunzel-' + Version;

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache: the files of this version, not the last one's.
  event.waitUntil(caches.open(CacheName)
                      .then((cache) => cache.addAll(Files.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('grunzel-') &&
                                                                      n !== CacheName)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The page's own files come from the network while it answers, so that a new version plays at
// once, and from the kept copy when it does not (the page's address with or without its query
// is index.html); anything else goes its own way.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length)
                                                       : null;
  const file = name === '' ? 'index.html' : name;
  if (file === null || !Files.includes(file)) return;
  event.respondWith(fetch(request).catch(() => caches.open(CacheName)
                                                   .then((cache) => cache.match(file))
                                                   .then((kept) => kept || Response.error())));
});
