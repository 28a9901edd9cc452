// The page's menu of its own actions: a list over the picture, opened at a point, each
// entry with its letter underlined and the key that does the same. A tap or a click on an
// entry, the arrows and Enter, or the entry's letter choose; Escape or a tap outside close
// it. It knows nothing of the program: the page gives the entries, holds the program while
// the menu is open, and runs what was chosen once it has closed.
"use strict";

window.LifeMenu = (function () {
  // Keeps the menu this far inside the page's edges, in CSS pixels.
  const EDGE = 4;

  // An entry's label with the "&" that marks its letter taken out (as the program's own
  // menu marks them in the catalogue, so a translation picks its letters): the label and
  // the lower-case letter, or null for an unmarked label or a mark on no ASCII letter.
  function unmark(marked) {
    let label = "";
    let letter = null;
    let at = -1;
    for (let i = 0; i < marked.length; ++i) {
      if (marked[i] !== "&") {
        label += marked[i];
        continue;
      }
      if (i + 1 >= marked.length) break;
      const next = marked[++i];
      if (next !== "&" && letter === null && /^[A-Za-z0-9]$/.test(next)) {
        letter = next.toLowerCase();
        at = label.length;
      }
      label += next;
    }
    return { label, letter, at };
  }

  // Every entry gets a letter no other has: its marked one where it is free, else the
  // first free ASCII letter or digit of its label; none when all are taken.
  function giveLetters(entries) {
    const taken = new Set();
    const given = entries.map((entry) => unmark(entry.label));
    for (const item of given) {
      if (item.letter !== null && !taken.has(item.letter)) taken.add(item.letter);
      else item.letter = null;
    }
    for (const item of given) {
      if (item.letter !== null) continue;
      for (let i = 0; i < item.label.length; ++i) {
        const lower = item.label[i].toLowerCase();
        if (/^[a-z0-9]$/.test(lower) && !taken.has(lower)) {
          taken.add(lower);
          item.letter = lower;
          item.at = i;
          break;
        }
      }
    }
    return given;
  }

  // The menu's elements and its state; `onClose` runs whenever it closes, told what was
  // chosen (null for nothing), before that runs.
  function create({ name, onClose }) {
    // The cover takes every tap outside the menu, so such a tap only closes it.
    const cover = document.createElement("div");
    cover.id = "menu-cover";
    cover.hidden = true;
    const list = document.createElement("div");
    list.id = "page-menu";
    list.setAttribute("role", "menu");
    list.setAttribute("aria-label", name);
    cover.appendChild(list);
    document.body.appendChild(cover);

    let entries = [];
    let rows = [];
    let selected = -1;
    // A click counts only when its press began on the menu: the finger that opened it is
    // lifted over it without choosing anything.
    let pressedOnMenu = false;

    function select(index) {
      if (selected >= 0) rows[selected].classList.remove("selected");
      selected = index;
      if (selected >= 0) {
        rows[selected].classList.add("selected");
        rows[selected].scrollIntoView({ block: "nearest" });
      }
    }

    // The next enabled entry that way, round at the ends.
    function step(direction) {
      for (let tries = 1; tries <= entries.length; ++tries) {
        const at = (((selected + direction * tries) % entries.length) + entries.length) % entries.length;
        if (entries[at].enabled) {
          select(at);
          return;
        }
      }
    }

    function open(x, y, given) {
      entries = given;
      list.replaceChildren();
      rows = giveLetters(given).map(({ label, letter, at }, index) => {
        const row = document.createElement("button");
        row.type = "button";
        row.tabIndex = -1;
        row.setAttribute("role", "menuitem");
        row.dataset.letter = letter ?? "";
        if (!given[index].enabled) row.setAttribute("aria-disabled", "true");
        const text = document.createElement("span");
        text.className = "label";
        if (letter === null) {
          text.textContent = label;
        } else {
          const underlined = document.createElement("u");
          underlined.textContent = label[at];
          text.append(label.slice(0, at), underlined, label.slice(at + 1));
        }
        const key = document.createElement("span");
        key.className = "key";
        key.textContent = given[index].key ?? "";
        row.append(text, key);
        row.addEventListener("pointermove", () => { if (given[index].enabled) select(index); });
        row.addEventListener("click", () => {
          if (pressedOnMenu && given[index].enabled) close(given[index]);
        });
        list.appendChild(row);
        return row;
      });
      selected = -1;
      pressedOnMenu = false;
      cover.hidden = false;
      step(1);
      const width = document.documentElement.clientWidth;
      const height = document.documentElement.clientHeight;
      const box = list.getBoundingClientRect();
      list.style.left = Math.max(EDGE, Math.min(x, width - box.width - EDGE)) + "px";
      list.style.top = Math.max(EDGE, Math.min(y, height - box.height - EDGE)) + "px";
    }

    function close(chosen) {
      if (cover.hidden) return;
      cover.hidden = true;
      list.replaceChildren();
      entries = [];
      rows = [];
      selected = -1;
      onClose(chosen);
      if (chosen) chosen.run();
    }

    // A key while the menu is open: it is the menu's, never the program's. The browser's
    // own chords and function keys keep their meaning.
    function key(event) {
      const chord = event.ctrlKey || event.altKey || event.metaKey;
      if (chord || /^F[0-9]{1,2}$/.test(event.key)) return;
      event.preventDefault();
      if (event.key === "Escape") close(null);
      else if (event.key === "ArrowDown") step(1);
      else if (event.key === "ArrowUp") step(-1);
      else if (event.key === "Home") {
        selected = -1;
        step(1);
      } else if (event.key === "End") {
        selected = 0;
        step(-1);
      } else if (event.key === "Enter" || event.key === " ") {
        if (selected >= 0 && !event.repeat) close(entries[selected]);
      } else if (Array.from(event.key).length === 1 && !event.repeat) {
        const at = rows.findIndex((row) => row.dataset.letter === event.key.toLowerCase());
        if (at >= 0 && entries[at].enabled) close(entries[at]);
      }
    }

    list.addEventListener("pointerdown", (event) => {
      // The prompt's field keeps the focus (and a phone its keyboard).
      event.preventDefault();
      event.stopPropagation();
      pressedOnMenu = true;
    });
    cover.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      close(null);
    });
    for (const element of [cover, list]) element.addEventListener("contextmenu", (event) => event.preventDefault());

    return { open, close, key, isOpen: () => !cover.hidden };
  }

  return { create, unmark };
})();
