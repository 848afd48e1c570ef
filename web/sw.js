// Velumark's service worker: the page, its script, the wasm and the icon kept
// under this build's version, so that the page works offline once loaded and an
// update (a new version, a new cache) is never served from an older build's.
"use strict";
const kVersion = "@WEB_VERSION@";
const kCache = "velumark-" + kVersion;
const kFiles = ["./", "index.html", "page.js", "page.css", "velumark.js", "velumark.wasm", "velumark.svg"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(kCache)
        .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "reload" }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("velumark-") && name !== kCache)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's own files from the cache; nothing else is ever asked for.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(caches.open(kCache)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((hit) => hit || fetch(event.request)));
});
