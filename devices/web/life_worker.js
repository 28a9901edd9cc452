// The page's offline copy. Installed on the first visit, it keeps every file of the page in
// a cache; each request still goes to the network first, so a new build replaces the copy
// on the next visit, and the copy answers when the network does not (or takes too long).
"use strict";

const CACHE = "life-page";
const FILES = [
  "./", "index.html", "life_page.js", "life_menu.js", "life_about.js", "life_version.js", "life_keys.js", "life_messages.js", "life.js", "life.wasm", "manifest.webmanifest",
  "icons/life.svg", "icons/life-128.png", "icons/life-256.png",
];
// A network this slow counts as none when a copy is at hand.
const NETWORK_PATIENCE_MILLIS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fromNetworkElseCopy(request));
});

function fromNetworkElseCopy(request) {
  const copy = () => caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }));
  // Checked with the server every time, never taken from the browser's own cache unasked.
  const fresh = request.mode === "navigate" ? new Request(request.url, { cache: "no-cache" }) : new Request(request, { cache: "no-cache" });
  const network = fetch(fresh).then(async (response) => {
    // A copy that cannot be kept (storage full, a partial answer) still leaves the answer.
    if (response.status === 200) await caches.open(CACHE).then((cache) => cache.put(request, response.clone())).catch(() => {});
    return response;
  });
  return new Promise((resolve, reject) => {
    let answered = false;
    const answer = (response) => {
      if (answered) return;
      answered = true;
      resolve(response);
    };
    const timer = setTimeout(() => copy().then((kept) => { if (kept) answer(kept); }), NETWORK_PATIENCE_MILLIS);
    network.then(
      (response) => {
        clearTimeout(timer);
        answer(response);
      },
      (error) => {
        clearTimeout(timer);
        copy().then((kept) => (kept ? answer(kept) : answered || reject(error)), () => answered || reject(error));
      },
    );
  });
}
