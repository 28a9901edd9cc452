// The page's panel about the program, chosen from the page's menu: a few lines over the
// picture (the name and version, the licence, where the files go) and a close button. Like
// the menu it knows nothing of the program: the page gives the lines and holds the program
// while the panel is open. Escape, a tap outside or the close button close it.
"use strict";

window.LifeAbout = (function () {
  // `onClose` runs whenever the panel closes.
  function create({ name, closeLabel, onClose }) {
    // The cover takes every tap outside the panel, so such a tap only closes it.
    const cover = document.createElement("div");
    cover.id = "about-cover";
    cover.hidden = true;
    const panel = document.createElement("div");
    panel.id = "about";
    panel.setAttribute("role", "dialog");
    panel.setAttribute("aria-modal", "true");
    panel.setAttribute("aria-label", name);
    const lines = document.createElement("div");
    lines.className = "lines";
    const closeButton = document.createElement("button");
    closeButton.type = "button";
    closeButton.textContent = closeLabel;
    panel.append(lines, closeButton);
    cover.appendChild(panel);
    document.body.appendChild(cover);

    function open(given) {
      lines.replaceChildren(...given.map((line) => {
        const paragraph = document.createElement("p");
        paragraph.textContent = line;
        return paragraph;
      }));
      cover.hidden = false;
    }

    function close() {
      if (cover.hidden) return;
      cover.hidden = true;
      onClose();
    }

    // A key while the panel is open is the panel's, never the program's; the browser's own
    // chords and function keys keep their meaning. Escape and Enter close it.
    function key(event) {
      const chord = event.ctrlKey || event.altKey || event.metaKey;
      if (chord || /^F[0-9]{1,2}$/.test(event.key)) return;
      event.preventDefault();
      if (event.key === "Escape" || (event.key === "Enter" && !event.repeat)) close();
    }

    panel.addEventListener("pointerdown", (event) => {
      // The prompt's field keeps the focus (and a phone its keyboard).
      event.preventDefault();
      event.stopPropagation();
    });
    closeButton.addEventListener("click", close);
    cover.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      close();
    });
    cover.addEventListener("contextmenu", (event) => event.preventDefault());

    return { open, close, key, isOpen: () => !cover.hidden };
  }

  return { create };
})();
