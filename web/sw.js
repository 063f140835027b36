// The page's service worker: keeps the game's files so that a later visit plays with the
// network off. The build's file list is written in below; content-hashed files are served from
// the cache, the page itself from the network when it answers. A new build's worker drops every
// cached file its page no longer names, so old and new files never mix.
const build = /*QORVASH-FILES*/[];
const kCache = "qorvash";
const kPage = "./";

const scopePath = new URL(self.registration.scope).pathname;
const wanted = new Set(build.files.map((file) => new URL(file, self.registration.scope).href));
wanted.add(new URL(kPage, self.registration.scope).href);

// Files already kept are not fetched again: their names change with their content.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const missing = [];
    for (const url of wanted) if (url.endsWith("/") || !(await cache.match(url))) missing.push(url);
    await cache.addAll(missing);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
    await self.clients.claim();
  })());
});

async function fromNetworkFirst(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(kPage, response.clone());
    return response;
  } catch (error) {
    const cached = await cache.match(kPage);
    if (cached) return cached;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cache = await caches.open(kCache);
  const cached = await cache.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const { request } = event;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
  const path = new URL(request.url).pathname;
  if (request.mode === "navigate" && (path === scopePath || path === `${scopePath}index.html`)) {
    event.respondWith(fromNetworkFirst(request));
    return;
  }
  if (wanted.has(request.url)) event.respondWith(fromCacheFirst(request));
});
