// The page side of the browser device: canvas, keys, touch, clocks, sleeping and tones for
// the program in life.js. The program calls in through Module.lifePage; nothing here knows
// the game, only how a 16-colour screen with a keyboard and a speaker behaves.
"use strict";

(function () {
  // The page's own words in the reader's language: the first of navigator.languages that
  // has a catalogue (life_messages.js, built from the program's po/ files), else English.
  const CATALOGUES = window.LifeMessages || {};
  const LANGUAGE = (() => {
    for (const tag of navigator.languages || [navigator.language]) {
      const primary = String(tag).toLowerCase().split("-")[0];
      if (primary === "en") break;
      if (CATALOGUES[primary]) return primary;
    }
    return "en";
  })();
  const CATALOGUE = CATALOGUES[LANGUAGE] || { messages: {}, plural: () => 0 };
  const _ = (text) => CATALOGUE.messages[text] ?? text;
  // A translated message with its %s filled in order.
  const format = (text, ...values) => text.replace(/%s/g, () => String(values.shift()));

  // Key texts and code page 852, generated from the program's own tables (life_keys.js).
  const KEYS = window.LifeKeys;
  // Keys beyond this wait nowhere: the old keyboard buffer dropped them too.
  const QUEUE_LIMIT = 64;
  const TONE_VOLUME = 0.08;
  const PICTURE_WIDTH = 640;
  const PICTURE_HEIGHT = 480;
  // Below this ratio of device pixels to CSS pixels the picture is shown at a whole
  // multiple of 640 x 480 device pixels, so every ring has the same width; from it on a
  // device pixel more or less cannot be seen, and the picture fills what it has.
  const DENSE_SCREEN = 2;
  // The bar of keys beside (landscape) or below (portrait) the picture, in CSS pixels.
  const BAR_BESIDE = 140;
  const BAR_BELOW = 124;
  // The page controls as a column beside the picture, in CSS pixels.
  const TOOLS_COLUMN = 170;
  // The browser's own function keys (reload, find, full screen, developer tools, ...) keep
  // their action; the program still gets their key texts.
  const FUNCTION_KEY = /^F[0-9]{1,2}$/;
  // The text field holds this much so a phone keyboard's Backspace always has something
  // to delete; the field shows nothing, the program's own line editor echoes.
  const ENTRY_FILL = " ";
  // Pattern files past this are cut here: the program refuses anything over 1 MB itself.
  const FILE_LIMIT = (1 << 20) + 1;
  const PROBLEM_MILLIS = 4000;
  // A dropped file's name in the program's file system is cut to this many UTF-8 bytes (a
  // file system's longest name), whole characters only; the program quotes it shorter.
  const NAME_BYTES = 255;
  // The page's own messages quote a name as the program quotes values: this many
  // characters at most, what a title or a console would act on escaped.
  const SHOWN_CHARACTERS = 120;
  const NOTICE_MILLIS = 3000;
  const PAGE_TITLE = document.title;

  const frame = document.getElementById("frame");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const sharp = document.getElementById("sharp");
  const sharpContext = sharp.getContext("2d", { alpha: false });
  const fullScreenButton = document.getElementById("full-screen");
  const entry = document.getElementById("entry");
  const keybar = document.getElementById("keybar");
  const toggle = document.getElementById("keys-toggle");
  const note = document.getElementById("note");
  const ending = document.getElementById("ending");
  const tools = document.getElementById("tools");
  const openPattern = document.getElementById("open-pattern");
  const shareButton = document.getElementById("share");
  const savePattern = document.getElementById("save-pattern");
  const savePicture = document.getElementById("save-picture");
  const recordButton = document.getElementById("record");
  // What the board, once the program hands it over, is for: "share", "save" or null.
  let boardRequest = null;
  const patternFile = document.getElementById("pattern-file");
  const paletteSelect = document.getElementById("palette");
  const paceSelect = document.getElementById("pace");
  // The menu of the page's own actions, opened by a long press or the right button on the
  // picture (life_menu.js); its section below gives it the entries.
  const menu = window.LifeMenu.create({ name: _("Actions"), onClose: menuClosed });
  // The menu's panel about the program (life_about.js), its version from the build
  // (life_version.js).
  const about = window.LifeAbout.create({
    name: window.LifeMenu.unmark(_("A&bout")).label, closeLabel: _("Close"), onClose: letProgramGo,
  });
  // The menu or the panel is over the picture: keys and moves are theirs and the program holds.
  const overPicture = () => menu.isOpen() || about.isOpen();
  const keys = [];
  // The pointer, the wheel and Pause, packed for the program (web_device.cpp): the kind in
  // bits 0-2; for the pointer, on the picture in bit 3, x from bit 4 and y from bit 14;
  // for the wheel, the steps + 512 from bit 4.
  const INPUT = { press: 1, move: 2, release: 3, wheel: 4, pause: 5 };
  const inputs = [];
  // The pace's steps, as the program's wheel takes them; the page starts at a clock tick.
  const PACES = ["1", "2", "5", "10", "18.2", "30", "60", "120", "max"];
  const TICK_PACE = 4;
  let paceIndex = TICK_PACE;
  const files = [];
  let boardShown = false;
  // The board is held (the hold button, Pause or the menu's entry).
  let boardHeld = false;
  // A pattern is loaded (--pattern, a shared link, a drop): on the board 0 loads it again.
  let patternLoaded = false;
  let problemTimer = null;
  let wake = null;
  let running = true;
  let waitingFor = "anyKey";
  let audio = null;
  let volume = null;
  let firstFrameShown = false;
  let frameRequested = false;

  function showNote(text) {
    note.textContent = text;
    note.hidden = text === "";
  }

  function packCharacter(character) {
    const code = character.codePointAt(0);
    if (code >= 0x20 && code < 0x7f) return KEYS.character + code;
    const high = KEYS.cp852High.indexOf(character);
    return high >= 0 ? KEYS.character + 0x80 + high : -1;
  }

  // A key as the program's key text, packed as KEYS.character + character or
  // KEYS.scanCode + scan code; -1 for keys the program never sees: modifiers alone, dead
  // keys, and the Ctrl, Alt and Meta chords, which are the browser's (reload, find, back,
  // ...). AltGr (Ctrl+Alt on some systems) still types ą, ę, ż, ...
  function packKey(event) {
    if (event.isComposing) return -1;
    const chord = event.ctrlKey || event.altKey || event.metaKey;
    if (!chord && event.key in KEYS.named) return KEYS.named[event.key];
    const characters = Array.from(event.key);
    if (characters.length !== 1) return -1;
    const altGraph = event.getModifierState("AltGraph") || (event.ctrlKey && event.altKey);
    if (chord && !(altGraph && !event.metaKey)) return -1;
    return packCharacter(characters[0]);
  }

  function deliver(packed) {
    if (!running || packed < 0) return;
    if (keys.length < QUEUE_LIMIT) keys.push(packed);
    if (wake) wake();
  }

  function deliverInput(packed) {
    if (!running) return;
    // Moves come many a frame: only where the pointer got to counts.
    const kind = packed & 7;
    if (kind === INPUT.move && inputs.length > 0 && (inputs[inputs.length - 1] & 7) === INPUT.move) {
      inputs[inputs.length - 1] = packed;
    } else if (inputs.length < QUEUE_LIMIT) {
      inputs.push(packed);
    }
    if (wake) wake();
  }

  // Where a pointer event is in the screen's own pixels (640 x 480, 320 x 200 at the end).
  function pointerInput(kind, event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    const on = x >= 0 && y >= 0 && x < canvas.width && y < canvas.height;
    return kind | (on ? 8 | (x << 4) | (y << 14) : 0);
  }

  function deliverWheel(steps) {
    deliverInput(INPUT.wheel | ((steps + 512) << 4));
  }

  // Browsers start sound only after a tap, a click or a key: the first one unlocks it and
  // still goes on to the program.
  function unlockAudio() {
    if (!audio) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      audio = new AudioContextClass();
      volume = audio.createGain();
      volume.gain.value = TONE_VOLUME;
      volume.connect(audio.destination);
    }
    const soundOn = () => { if (note.dataset.kind === "sound") showNote(""); };
    if (audio.state === "running") soundOn();
    else audio.resume().then(soundOn, () => {});
  }

  // ---- the layout ------------------------------------------------------------------

  // The picture's size in CSS pixels inside an area of width x height CSS pixels.
  function pictureSize(width, height, ratio) {
    // Full screen fills the largest 4:3 it has, sharp at any size.
    if (ratio < DENSE_SCREEN && !document.fullscreenElement) {
      const scale = Math.floor(Math.min((width * ratio) / PICTURE_WIDTH, (height * ratio) / PICTURE_HEIGHT) + 1e-9);
      if (scale >= 1) return [(PICTURE_WIDTH * scale) / ratio, (PICTURE_HEIGHT * scale) / ratio];
    }
    // Dense screens, and areas where even 640 x 480 device pixels do not fit: the largest 4:3.
    const fitted = Math.max(1, Math.min(width, (height * PICTURE_WIDTH) / PICTURE_HEIGHT));
    return [fitted, (fitted * PICTURE_HEIGHT) / PICTURE_WIDTH];
  }

  function place(element, left, top, width, height) {
    element.style.left = left + "px";
    element.style.top = top + "px";
    element.style.width = width + "px";
    element.style.height = height + "px";
  }

  // Picture and bar in an area: side by side when the area is wider than 4:3, else the bar
  // below; the picture as large as the rest allows.
  function arrange(width, height, ratio, barShown) {
    const beside = width > (height * PICTURE_WIDTH) / PICTURE_HEIGHT;
    const [pictureWidth, pictureHeight] = pictureSize(
      width - (barShown && beside ? BAR_BESIDE : 0),
      height - (barShown && !beside ? BAR_BELOW : 0),
      ratio,
    );
    return {
      beside, pictureWidth, pictureHeight,
      groupWidth: pictureWidth + (barShown && beside ? BAR_BESIDE : 0),
      groupHeight: pictureHeight + (barShown && !beside ? BAR_BELOW : 0),
    };
  }

  // The page controls as a strip across the top, or, where that would cost the picture
  // size and there is room (a phone in landscape), as a column at the left. Picture and bar
  // centred together in what is left, the bar beside or right below the picture. Edges on
  // whole device pixels.
  function layout() {
    const width = document.documentElement.clientWidth;
    const fullHeight = document.documentElement.clientHeight;
    const ratio = window.devicePixelRatio || 1;
    const snap = (value) => Math.round(value * ratio) / ratio;
    const barShown = !keybar.hidden;
    tools.classList.remove("column");
    tools.style.cssText = "";
    const stripHeight = tools.getBoundingClientRect().height;
    const strip = arrange(width, fullHeight - stripHeight, ratio, barShown);
    const column = arrange(width - TOOLS_COLUMN, fullHeight, ratio, barShown);
    const inColumn = column.pictureWidth > strip.pictureWidth + 0.5;
    const { beside, pictureWidth, pictureHeight, groupWidth, groupHeight } = inColumn ? column : strip;
    const above = inColumn ? 0 : stripHeight;
    const height = fullHeight - above;
    const besideTools = inColumn ? TOOLS_COLUMN : 0;
    const groupLeft = snap(Math.max(0, (width - groupWidth - besideTools) / 2));
    const left = groupLeft + besideTools;
    // Picture and bar sit together in the middle of the space, upright as on their side.
    const top = above + snap(Math.max(0, (height - groupHeight) / 2));
    if (inColumn) {
      tools.classList.add("column");
      tools.style.left = groupLeft + "px";
      tools.style.top = top + "px";
      tools.style.width = TOOLS_COLUMN + "px";
    }
    place(frame, left, top, pictureWidth, pictureHeight);
    frameDevicePixels = [Math.round(pictureWidth * ratio), Math.round(pictureHeight * ratio)];
    fitSharpCopy();
    keybar.className = beside ? "beside" : "below";
    // The note line stays clear of a bar below the picture.
    note.style.bottom = (barShown && !beside ? BAR_BELOW : 0) + 8 + "px";
    if (beside) place(keybar, left + pictureWidth, top, BAR_BESIDE, pictureHeight);
    else place(keybar, left, top + pictureHeight, pictureWidth, BAR_BELOW);
  }

  // The picture at a size that is no whole multiple of the screen's: enlarged by the
  // smallest whole numbers that reach it, each pixel a block of the same size, and
  // filtered down from there by the browser, so every pixel shows the same width within
  // one soft device pixel at its edges. At whole multiples the screen's own canvas, hard
  // edged, is shown as it is.
  let frameDevicePixels = [PICTURE_WIDTH, PICTURE_HEIGHT];
  let sharpScale = [1, 1];
  function fitSharpCopy() {
    const [width, height] = frameDevicePixels;
    const scaleX = Math.max(1, Math.ceil(width / canvas.width - 1e-9));
    const scaleY = Math.max(1, Math.ceil(height / canvas.height - 1e-9));
    sharp.hidden = width === scaleX * canvas.width && height === scaleY * canvas.height;
    if (sharp.hidden) return;
    sharpScale = [scaleX, scaleY];
    if (sharp.width !== canvas.width * scaleX || sharp.height !== canvas.height * scaleY) {
      sharp.width = canvas.width * scaleX;
      sharp.height = canvas.height * scaleY;
    }
    copySharp(0, 0, canvas.width, canvas.height);
  }
  function copySharp(x, y, width, height) {
    const [scaleX, scaleY] = sharpScale;
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(canvas, x, y, width, height, x * scaleX, y * scaleY, width * scaleX, height * scaleY);
  }

  function showKeybar(shown) {
    keybar.hidden = !shown;
    toggle.setAttribute("aria-pressed", String(shown));
    // Shown, the bar holds its own toggle; hidden, the toggle waits in a corner.
    if (shown) keybar.appendChild(toggle);
    else document.body.insertBefore(toggle, note);
    layout();
  }

  // ---- keys, taps and the text field ---------------------------------------------------

  // A Polish keyboard's decimal separator: at the prompt a "," is the "." the program reads
  // (a phone's decimal keyboard may offer nothing else).
  const atPrompt = (character) => (waitingFor === "line" && character === "," ? "." : character);

  window.addEventListener("keydown", (event) => {
    if (!running) return;
    unlockAudio();
    if (about.isOpen()) {
      about.key(event);
      return;
    }
    if (menu.isOpen()) {
      menu.key(event);
      return;
    }
    // Pause has no key text: it holds the board and lets it run on.
    if (event.key === "Pause") {
      event.preventDefault();
      if (!event.repeat) deliverInput(INPUT.pause);
      return;
    }
    const chord = event.ctrlKey || event.altKey || event.metaKey;
    const packed = !chord && event.key === "," ? packCharacter(atPrompt(",")) : packKey(event);
    if (packed < 0) return;
    if (!FUNCTION_KEY.test(event.key)) event.preventDefault();
    deliver(packed);
  });
  document.addEventListener("pointerdown", unlockAudio);

  // Where the program waits for any key, a tap on the picture is that key.
  frame.addEventListener("click", () => {
    if (pressWasLong) return;
    if (waitingFor === "anyKey") deliver(KEYS.character + 0x20);
  });

  // The mouse button or a finger on the picture draws on the board; the program decides
  // what a press means on each screen. Captured, a drag that leaves the picture still ends.
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse" && event.button !== 0) return;
    if (!event.isPrimary) return;
    // On the board a drag must not select or scroll; elsewhere a tap keeps its old meaning.
    if (boardShown) event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    const packed = pointerInput(INPUT.press, event);
    deliverInput(packed);
    if (press && press.id === event.pointerId) press.given = packed;
  });
  canvas.addEventListener("pointermove", (event) => {
    // Under the menu or the panel a stroke (the right button pressed amid a drag) waits for
    // its release.
    if (event.isPrimary && !overPicture()) deliverInput(pointerInput(INPUT.move, event));
  });
  for (const type of ["pointerup", "pointercancel"]) {
    canvas.addEventListener(type, (event) => {
      if (event.isPrimary && canvas.hasPointerCapture(event.pointerId)) {
        deliverInput(pointerInput(INPUT.release, event));
      }
    });
  }
  // The wheel over the picture steps the pace, as the control does.
  canvas.addEventListener("wheel", (event) => {
    if (!boardShown || event.deltaY === 0) return;
    event.preventDefault();
    const steps = event.deltaY < 0 ? 1 : -1;
    paceIndex = Math.max(0, Math.min(PACES.length - 1, paceIndex + steps));
    paceSelect.value = PACES[paceIndex];
    deliverInput(pointerInput(INPUT.move, event));
    deliverWheel(steps);
  }, { passive: false });

  // ---- the long press: the page's menu ----------------------------------------------

  // A press that stays within PRESS_SLOP CSS pixels of where it began for LONG_PRESS_MILLIS
  // opens the menu of the page's actions there, as the right button does with a mouse.
  const LONG_PRESS_MILLIS = 500;
  const PRESS_SLOP = 8;
  // The press that may turn long: its pointer, where it began, the press the program was
  // given for it (null where none was, as on the prompt's field), its timer, and whether it
  // has turned long.
  let press = null;
  // The click that ends a long press is no tap.
  let pressWasLong = false;
  // The press the long press left down for the program under the menu, let go as it closes.
  let pressUnderMenu = null;
  // The right button went down on the picture: its context menu is the page's. (One that
  // went down on the menu's cover closed the menu, and its context menu opens nothing.)
  let rightPress = false;
  const withKind = (packed, kind) => (packed & ~7) | kind;

  // In the capture phase, before the picture's own handlers above.
  frame.addEventListener("pointerdown", (event) => {
    clearTimeout(press?.timer);
    press = null;
    pressWasLong = false;
    rightPress = event.pointerType === "mouse" && event.button === 2;
    if (!running || !event.isPrimary || (event.pointerType === "mouse" && event.button !== 0)) return;
    press = {
      id: event.pointerId, x: event.clientX, y: event.clientY, given: null, long: false,
      timer: setTimeout(pressTurnedLong, LONG_PRESS_MILLIS),
    };
  }, true);
  // Moves within the slop wait, so a press that turns long has painted no ring but its
  // own; beyond it the press is a drag, and its stroke runs on from where it began.
  frame.addEventListener("pointermove", (event) => {
    if (!press || event.pointerId !== press.id) return;
    if (press.long || Math.hypot(event.clientX - press.x, event.clientY - press.y) <= PRESS_SLOP) {
      event.stopPropagation();
      return;
    }
    clearTimeout(press.timer);
    press = null;
  }, true);
  for (const type of ["pointerup", "pointercancel"]) {
    frame.addEventListener(type, (event) => {
      if (!press || event.pointerId !== press.id) return;
      clearTimeout(press.timer);
      // A long press's release was given as it turned long.
      if (press.long) event.stopPropagation();
      press = null;
    }, true);
  }

  function pressTurnedLong() {
    press.long = true;
    pressWasLong = true;
    // The press flipped the ring under it. Pressed once more there, the pen flips it back,
    // with its counts and the status line, and stays down under the menu: while the pen
    // draws the board holds, whatever its pace.
    if (press.given !== null) {
      deliverInput(withKind(press.given, INPUT.release));
      deliverInput(press.given);
      pressUnderMenu = press.given;
    }
    openMenu(press.x, press.y);
  }

  // The browser's own menu never opens over the picture: the right button opens the page's,
  // and a finger's long press, which some browsers tell as a context menu, is the page's own.
  frame.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    if (press && !press.long) {
      clearTimeout(press.timer);
      pressTurnedLong();
    } else if (rightPress && !menu.isOpen()) {
      openMenu(event.clientX, event.clientY);
    }
    rightPress = false;
  });
  frame.addEventListener("selectstart", (event) => event.preventDefault());

  function openMenu(x, y) {
    if (running) menu.open(x, y, menuEntries());
  }

  // An entry that opens a panel (About) keeps the program held, and the long press's pen
  // down, until the panel closes: the board is the same under the menu and under the panel.
  function menuClosed(chosen) {
    if (!chosen?.opensPanel) letProgramGo();
  }

  function letProgramGo() {
    if (pressUnderMenu !== null) {
      deliverInput(withKind(pressUnderMenu, INPUT.release));
      pressUnderMenu = null;
    }
    if (wake) wake();
  }

  // The strip's controls as they stand (greyed where they are disabled, as off the board),
  // then the touch bar's hold and 0, the pace's steps and the other palette.
  function menuEntries() {
    const entries = [];
    for (const button of tools.querySelectorAll("button")) {
      if (button.hidden) continue;
      if (button === fullScreenButton && document.fullscreenElement) {
        entries.push({ label: _("Leave full screen"), enabled: true, run: () => document.exitFullscreen().catch(() => {}) });
      } else {
        // A label's own "&" is no letter's mark.
        entries.push({ label: button.textContent.replace(/&/g, "&&"), enabled: !button.disabled, run: () => button.click() });
      }
    }
    entries.push({
      label: boardHeld ? _("&Let the board run") : _("&Hold the board"), key: "Pause", enabled: boardShown,
      run: () => deliverInput(INPUT.pause),
    });
    const paced = !paceSelect.disabled;
    entries.push({
      label: _("F&aster"), key: _("wheel up"), enabled: paced && paceIndex < PACES.length - 1,
      run: () => choosePace(paceIndex + 1),
    });
    entries.push({
      label: _("S&lower"), key: _("wheel down"), enabled: paced && paceIndex > 0,
      run: () => choosePace(paceIndex - 1),
    });
    if (boardShown && patternLoaded) {
      entries.push({ label: _("Reloa&d the pattern"), key: "0", enabled: true, run: () => deliver(packCharacter("0")) });
    }
    const deuteranopia = paletteSelect.value === "deuteranopia";
    entries.push({
      label: deuteranopia ? _("Standard &palette") : _("Colour-blind &palette"), enabled: true,
      run: () => {
        paletteSelect.value = deuteranopia ? "standard" : "deuteranopia";
        paletteChosen();
      },
    });
    entries.push({ label: _("A&bout"), enabled: true, opensPanel: true, run: () => about.open(aboutLines()) });
    return entries;
  }

  // The window's lines about the program, but for the last: the page's pictures, patterns
  // and recordings are downloads, not files in a folder of the user's choosing.
  function aboutLines() {
    return [
      format(_("Game of Life, version %s"), window.LifeVersion),
      _("Free software under the MIT licence."),
      _("Pictures, patterns and recordings go to the browser's downloads."),
    ];
  }

  for (const button of keybar.querySelectorAll("button[data-input]")) {
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => deliverInput(INPUT[button.dataset.input]));
  }

  for (const button of keybar.querySelectorAll("button[data-for]:not([data-input])")) {
    // The buttons never take the focus, so the keyboard's keys (and the prompt's field)
    // keep it.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    const named = button.dataset.named;
    button.addEventListener("click", () => deliver(named ? KEYS.named[named] : packCharacter(button.dataset.key)));
  }
  // The bar offers what the screen takes: the board's keys, the prompt's digits, point,
  // deletion and Enter, or one key to go on where any key will do. Reached from the board
  // (the chart, the end screen) Q stays beside it: on the chart it ends the program.
  let lastGroup = "any";
  function showKeysFor(wait) {
    const group = wait === "line" ? "line" : wait === "boardKeys" ? "board" : "any";
    const keepQuit = group === "any" && (lastGroup === "board" || (lastGroup === "any" && quitKept));
    quitKept = keepQuit;
    lastGroup = group;
    for (const button of keybar.querySelectorAll("button[data-for]")) {
      const offered = button.dataset.for === group && (!button.hasAttribute("data-reload") || patternLoaded);
      button.hidden = !offered && !(keepQuit && button.dataset.key === "Q");
    }
  }
  let quitKept = false;
  toggle.addEventListener("pointerdown", (event) => event.preventDefault());
  toggle.addEventListener("click", () => showKeybar(keybar.hidden));

  // A phone's keyboard types into the field (keys from a real keyboard were taken on their
  // way down and never get here): every character added is a key, a deletion Backspace.
  function takeEntry() {
    if (overPicture()) {
      resetEntry();
      return;
    }
    const text = entry.value;
    if (text.length < ENTRY_FILL.length) {
      deliver(KEYS.named.Backspace);
    } else {
      const typed = text.startsWith(ENTRY_FILL) ? text.slice(ENTRY_FILL.length) : text;
      for (const character of Array.from(typed)) deliver(packCharacter(atPrompt(character)));
    }
    resetEntry();
  }
  function resetEntry() {
    entry.value = ENTRY_FILL;
    entry.setSelectionRange(ENTRY_FILL.length, ENTRY_FILL.length);
  }
  entry.addEventListener("input", (event) => { if (!event.isComposing) takeEntry(); });
  entry.addEventListener("compositionend", takeEntry);

  function setWaitingFor(wait) {
    waitingFor = wait;
    showKeysFor(wait);
    const line = wait === "line";
    if (line === !entry.hidden) return;
    entry.hidden = !line;
    if (line) {
      resetEntry();
      entry.focus({ preventScroll: true });
    } else {
      entry.blur();
    }
  }

  // ---- pattern files and the palette ---------------------------------------------------

  // One line for the user: in the note and the title for a few seconds, and on the console.
  function problem(line) {
    console.warn(line);
    note.dataset.kind = "problem";
    showNote(line);
    document.title = PAGE_TITLE + " \u2014 " + line.replace(/^life: /, "");
    clearTimeout(problemTimer);
    problemTimer = setTimeout(() => {
      if (note.dataset.kind === "problem") {
        note.dataset.kind = "";
        showNote("");
      }
      document.title = pageTitle();
    }, PROBLEM_MILLIS);
  }

  // The name the program's file system holds a dropped file under: never a folder's name
  // or a path, no half of a surrogate pair (it has no UTF-8), and no longer than a name
  // can be, cut between characters, so the program opens exactly the name written.
  function fileSystemName(name) {
    const whole = name.replace(/[/\\]/g, "_")
      .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "\uFFFD");
    const encoder = new TextEncoder();
    let kept = "";
    let bytes = 0;
    for (const character of whole) {
      const size = encoder.encode(character).length;
      if (bytes + size > NAME_BYTES) break;
      kept += character;
      bytes += size;
    }
    return kept === "" || kept === "." || kept === ".." ? "pattern" : kept;
  }

  // A name as the page's own messages quote it: controls, line breaks and direction marks
  // escaped, cut with an ellipsis, as the program quotes what it reports.
  function shown(name) {
    const pieces = [];
    for (const character of name) {
      const code = character.codePointAt(0);
      const control = code < 0x20 || (code >= 0x7f && code <= 0x9f) || code === 0x2028 ||
        code === 0x2029 || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) ||
        code === 0x200e || code === 0x200f || code === 0x061c;
      // Each piece with its width as shown: one for a character, its length for an escape.
      if (!control) pieces.push([character, 1]);
      else if (code === 0x0a) pieces.push(["\\n", 2]);
      else if (code === 0x0d) pieces.push(["\\r", 2]);
      else if (code === 0x09) pieces.push(["\\t", 2]);
      else if (code < 0x80) pieces.push(["\\x" + code.toString(16).padStart(2, "0"), 4]);
      else pieces.push(["\\u" + code.toString(16).padStart(4, "0"), 6]);
    }
    const total = pieces.reduce((sum, [, width]) => sum + width, 0);
    if (total <= SHOWN_CHARACTERS) return pieces.map(([text]) => text).join("");
    let text = "";
    let length = 0;
    for (const [piece, width] of pieces) {
      if (length + width > SHOWN_CHARACTERS - 1) break;
      text += piece;
      length += width;
    }
    return text + "\u2026";
  }

  // A passing notice (what the prompt takes after a refused number): in the note and the
  // title for a few seconds, the screen as it was.
  function notice(line) {
    note.dataset.kind = "notice";
    showNote(line);
    document.title = PAGE_TITLE + " \u2014 " + line;
    clearTimeout(problemTimer);
    problemTimer = setTimeout(() => {
      if (note.dataset.kind === "notice") {
        note.dataset.kind = "";
        showNote("");
      }
      document.title = pageTitle();
    }, NOTICE_MILLIS);
  }

  // ---- sharing and saving the board ----------------------------------------------------

  // A link to this page whose fragment holds the board as RLE, percent-encoded.
  const LINK_PREFIX = "#rle=";
  let linkedRle = null;
  if (location.hash.startsWith(LINK_PREFIX)) {
    try {
      linkedRle = decodeURIComponent(location.hash.slice(LINK_PREFIX.length));
    } catch (e) {
      linkedRle = location.hash.slice(LINK_PREFIX.length);
    }
  }

  function askForBoard(request) {
    if ((request !== "picture" && !boardShown) || !running) return;
    boardRequest = request;
    if (wake) wake();
  }
  function handBoard(request, text) {
    if (request === "share") {
      const link = location.origin + location.pathname + LINK_PREFIX + encodeURIComponent(text);
      shareButton.dataset.link = link;
      const told = () => notice(_("Link to this board copied"));
      if (navigator.clipboard) navigator.clipboard.writeText(link).then(told, () => notice(link));
      else notice(link);
    } else if (request === "save") {
      // The same file the desktop saves beside a screenshot.
      download(new Blob([text], { type: "text/plain" }), "life.rle");
    }
  }
  // The screenshot's PNG, as the desktop writes it: 16 palette colours, 4 bits a pixel.
  const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function pngChunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(data, 8);
    let crc = 0xffffffff;
    for (let i = 4; i < 8 + data.length; ++i) crc = CRC_TABLE[(crc ^ chunk[i]) & 255] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xffffffff) >>> 0);
    return chunk;
  }
  async function savePalettePng(pixels, width, height, rgb) {
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([4, 3, 0, 0, 0], 8);
    const rowBytes = Math.ceil(width / 2);
    const rows = new Uint8Array((rowBytes + 1) * height);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        rows[y * (rowBytes + 1) + 1 + (x >> 1)] |= (pixels[y * width + x] & 15) << (x & 1 ? 0 : 4);
      }
    }
    const packed = new Uint8Array(await new Response(new Blob([rows]).stream().pipeThrough(new CompressionStream("deflate"))).arrayBuffer());
    const signature = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    const png = new Blob([signature, pngChunk("IHDR", header), pngChunk("PLTE", rgb), pngChunk("IDAT", packed),
      pngChunk("IEND", new Uint8Array(0))], { type: "image/png" });
    download(png, "life.png");
  }
  function download(blob, name) {
    const anchor = document.createElement("a");
    anchor.href = URL.createObjectURL(blob);
    anchor.download = name;
    anchor.click();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 1000);
  }
  for (const [button, request] of [[shareButton, "share"], [savePattern, "save"], [savePicture, "picture"]]) {
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => askForBoard(request));
  }

  // ---- recording -----------------------------------------------------------------------

  // The control asks the program, which starts or ends the recording and tells the page
  // (recorded below); while one runs the title says so, as the window's does.
  let recordAsked = false;
  let recordingShown = false;
  function pageTitle() {
    return recordingShown ? PAGE_TITLE + " \u2014 \u25CF " + _("recording") : PAGE_TITLE;
  }
  function showRecording(on) {
    recordingShown = on;
    recordButton.textContent = on ? _("Stop recording") : _("Record");
    recordButton.setAttribute("aria-pressed", String(on));
    document.title = pageTitle();
  }
  recordButton.addEventListener("pointerdown", (event) => event.preventDefault());
  recordButton.addEventListener("click", () => {
    if (!running) return;
    recordAsked = true;
    if (wake) wake();
  });
  // What the program says of its recording: started, saved (the GIF's bytes to download)
  // or failed (with the frames before the failure, when any were kept).
  function recorded(kind, name, line, bytes) {
    showRecording(kind === "started");
    if (bytes && bytes.length > 0) download(new Blob([bytes], { type: "image/gif" }), name);
    if (kind === "saved") notice(format(_("saved %s"), name));
    else if (kind === "failed") problem(line);
  }

  // A file dropped or chosen goes to the program, which takes it only on the board.
  function takeFile(file) {
    if (!running || !file) return;
    const name = fileSystemName(file.name);
    file.slice(0, FILE_LIMIT).arrayBuffer().then((buffer) => {
      files.push({ name, bytes: new Uint8Array(buffer) });
      if (wake) wake();
    }, () => problem(format(_("life: %s: cannot read it"), shown(name))));
  }

  window.addEventListener("dragover", (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes("Files")) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = boardShown ? "copy" : "none";
  });
  window.addEventListener("drop", (event) => {
    if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    takeFile(event.dataTransfer.files[0]);
  });
  openPattern.addEventListener("click", () => patternFile.click());
  patternFile.addEventListener("change", () => {
    takeFile(patternFile.files[0]);
    patternFile.value = "";
    openPattern.blur();
  });

  // The colour-blind palette is remembered for the next visit.
  try {
    if (localStorage.getItem("life.palette") === "deuteranopia") paletteSelect.value = "deuteranopia";
  } catch (error) {}
  // The pace control is the wheel over the picture: its steps from the one chosen before.
  for (const pace of PACES) {
    const option = document.createElement("option");
    option.value = pace;
    option.textContent = pace;
    paceSelect.appendChild(option);
  }
  paceSelect.value = PACES[TICK_PACE];
  // The pace at step `chosen`, as wheel steps over the middle of the picture.
  function choosePace(chosen) {
    const box = canvas.getBoundingClientRect();
    deliverInput(pointerInput(INPUT.move, { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 }));
    deliverWheel(chosen - paceIndex);
    paceIndex = chosen;
    paceSelect.value = PACES[chosen];
  }
  paceSelect.addEventListener("change", () => {
    choosePace(PACES.indexOf(paceSelect.value));
    paceSelect.blur();
  });

  function paletteChosen() {
    try {
      localStorage.setItem("life.palette", paletteSelect.value);
    } catch (error) {}
    paletteSelect.blur();
    if (wake) wake();
  }
  paletteSelect.addEventListener("change", paletteChosen);

  // ---- the device ----------------------------------------------------------------------

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showNote(format(_("Program error: %s"), what)),
    lifePage: {
      packKey,
      // The program's messages in the page's language: the text and its plural form, or
      // null where the catalogue has none.
      message(one, many, n) {
        const found = CATALOGUE.messages[many === null ? one : one + "\u0000" + many];
        if (found === undefined) return null;
        if (many === null) return { text: found, form: 0 };
        const form = Number(CATALOGUE.plural(n));
        return form < found.length ? { text: found[form], form } : null;
      },
      _,
      format,
      // The frame's changed pieces, `count` rectangles of four numbers (x0, y0, x1, y1) from
      // index `first` of heap32, all put from the one picture at `address`.
      present(heap, address, width, height, heap32, first, count) {
        const resized = canvas.width !== width || canvas.height !== height;
        if (resized) {
          canvas.width = width;
          canvas.height = height;
        }
        const frameData = new ImageData(new Uint8ClampedArray(heap.buffer, address, width * height * 4), width, height);
        let [left, top, right, bottom] = [width, height, 0, 0];
        for (let i = first; i < first + 4 * count; i += 4) {
          const x0 = heap32[i], y0 = heap32[i + 1];
          context.putImageData(frameData, 0, 0, x0, y0, heap32[i + 2] - x0, heap32[i + 3] - y0);
          [left, top] = [Math.min(left, x0), Math.min(top, y0)];
          [right, bottom] = [Math.max(right, heap32[i + 2]), Math.max(bottom, heap32[i + 3])];
        }
        // The other mode needs other whole numbers, and the copy made whole again. Else the
        // copy takes the frame's changes in one piece: a copy from the canvas for each
        // piece made the browser finish the canvas each time (0.3 frames a second).
        if (resized) fitSharpCopy();
        else if (!sharp.hidden && right > left && bottom > top) copySharp(left, top, right - left, bottom - top);
        // Frames the browser shows, however many pieces each one took.
        if (!frameRequested) {
          frameRequested = true;
          requestAnimationFrame(() => {
            frameRequested = false;
            window.lifeFrameCount = (window.lifeFrameCount ?? 0) + 1;
          });
        }
        if (!firstFrameShown) {
          firstFrameShown = true;
          window.lifeFirstFrameMillis = performance.now();
          if (note.dataset.kind === "loading") showSoundNote();
        }
      },
      nextKey() {
        return keys.length > 0 ? keys.shift() : -1;
      },
      nextInput() {
        return inputs.length > 0 ? inputs.shift() : -1;
      },
      waitingFor: setWaitingFor,
      boardShown(shown, reloads, held) {
        boardShown = shown;
        boardHeld = held;
        patternLoaded = reloads;
        openPattern.disabled = !shown || !running;
        // The pace means something only while the board runs.
        paceSelect.disabled = !shown || !running;
        shareButton.disabled = savePattern.disabled = !shown || !running;
      },
      recordWanted() {
        const asked = recordAsked;
        recordAsked = false;
        return asked;
      },
      recorded,
      boardWanted() {
        return boardRequest === null ? 0 : boardRequest === "picture" ? 2 : 1;
      },
      picture(pixels, width, height, rgb) {
        boardRequest = null;
        savePalettePng(pixels, width, height, rgb);
      },
      boardText(text) {
        const request = boardRequest;
        boardRequest = null;
        if (text !== null) handBoard(request, text);
      },
      // The pattern a shared link carries, once: null without one.
      linkedPattern() {
        const text = linkedRle;
        linkedRle = null;
        return text;
      },
      nextFile() {
        return files.length > 0 ? files.shift() : null;
      },
      problem,
      shown,
      notice,
      palette() {
        return paletteSelect.value === "deuteranopia" ? 1 : 0;
      },
      millisSinceMidnight() {
        const now = new Date();
        return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
      },
      sleep(millis) {
        // A negative time: no timer, only a key, a file or a palette choice ends the sleep.
        return new Promise((resolve) => {
          const timer = millis >= 0 ? setTimeout(done, Math.min(millis, 2147483647)) : null;
          function done() {
            // The menu and its panel hold the program as the window's menu does: its wait
            // does not return until they close, but for the long press's own inputs.
            if (overPicture() && inputs.length === 0) return;
            clearTimeout(timer);
            wake = null;
            resolve();
          }
          wake = done;
        });
      },
      tone(frequency, millis) {
        if (!audio || audio.state !== "running") return;
        const oscillator = audio.createOscillator();
        oscillator.type = "square";
        oscillator.frequency.value = frequency;
        oscillator.connect(volume);
        const start = audio.currentTime;
        oscillator.start(start);
        oscillator.stop(start + millis / 1000);
      },
      ended(status) {
        running = false;
        keys.length = 0;
        files.length = 0;
        openPattern.disabled = true;
        recordButton.disabled = true;
        setWaitingFor("ended");
        showNote("");
        document.getElementById("status").textContent =
          status === 0 ? _("The program has ended.") : format(_("The program has ended (status %s)."), status);
        ending.hidden = false;
        document.getElementById("restart").focus();
      },
    },
  };

  function showSoundNote() {
    if (audio && audio.state === "running") {
      showNote("");
      return;
    }
    note.dataset.kind = "sound";
    showNote(matchMedia("(pointer: coarse)").matches
      ? _("Tap the screen to turn the sound on.")
      : _("Click or press a key to turn the sound on."));
  }

  // The page's controls in its language; the texts are here only, not in index.html.
  document.documentElement.lang = LANGUAGE;
  for (const [selector, attribute, text] of [
    ["#open-pattern", "textContent", _("Open pattern…")],
    ["#open-pattern", "title", _("RLE or .cells; also dropped on the board")],
    ["#share", "textContent", _("Share")],
    ["#share", "title", _("Copies a link that opens this board")],
    ["#save-pattern", "textContent", _("Save pattern")],
    ["#save-picture", "textContent", _("Save picture")],
    ["#record", "title", _("Records the screen as an animated GIF, downloaded when it ends")],
    ["#full-screen", "textContent", _("Full screen")],
    ["#full-screen", "title", _("The picture on the whole screen; Esc leaves")],
    ["#palette-label", "textContent", _("Colours")],
    ['#palette option[value="standard"]', "textContent", _("standard")],
    ['#palette option[value="deuteranopia"]', "textContent", _("for colour blindness (deuteranopia)")],
    ["#screen", "aria-label", _("The program's screen")],
    ["#keybar", "aria-label", _("The program's keys")],
    ["#keys-toggle", "title", _("The program's keys")],
    ["#keys-toggle", "aria-label", _("The program's keys")],
    ['#keybar [data-key="N"] small', "textContent", _("new p")],
    ['#keybar [data-key="Q"] small', "textContent", _("end")],
    ['#keybar [data-key="W"] small', "textContent", _("chart")],
    ['#keybar [data-key="Z"] small', "textContent", _("pause")],
    ['#keybar [data-key=" "] small', "textContent", _("generation")],
    ['#keybar [data-key=" "]', "aria-label", _("Next generation")],
    ["#keybar .any", "textContent", _("go on")],
    ['#keybar [data-named="Backspace"]', "aria-label", _("Delete")],
    ['#keybar [data-input="pause"] small', "textContent", _("hold")],
    ['#keybar [data-input="pause"]', "aria-label", _("Hold the board or let it run on (Pause)")],
    ["#keybar [data-reload] small", "textContent", _("again")],
    ["#keybar [data-reload]", "aria-label", _("Load the pattern again")],
    ["#pace-label", "textContent", _("Pace")],
    ["#pace", "title", _("Generations a second; max: as fast as it goes")],
    ["#restart", "textContent", _("Start again")],
    ["#served-how", "textContent", _("This page must be opened over HTTP, not as a file. In the project's folder run")],
    ["#served-then", "textContent", _("and open")],
  ]) {
    const element = document.querySelector(selector);
    if (attribute === "textContent") element.textContent = text;
    else element.setAttribute(attribute, text);
  }

  showRecording(false);
  document.getElementById("restart").addEventListener("click", () => window.location.reload());
  window.addEventListener("resize", layout);
  // The whole page goes full screen, so the bar and the note line stay with the picture.
  fullScreenButton.hidden = !document.fullscreenEnabled;
  fullScreenButton.addEventListener("click", () => {
    fullScreenButton.blur();
    document.documentElement.requestFullscreen().catch((error) => showNote(String(error)));
  });
  document.addEventListener("fullscreenchange", layout);
  // The strip's height is part of the layout, and a change of full screen may be told
  // before its style takes the strip away: lay out again whenever the strip's size moves.
  new ResizeObserver(() => layout()).observe(tools);
  showKeysFor(waitingFor);
  showKeybar(matchMedia("(pointer: coarse)").matches);

  // Opened as a file, the browser will not load the program's WebAssembly: say how to serve it.
  if (window.location.protocol === "file:") {
    running = false;
    showNote("");
    document.getElementById("served").hidden = false;
    return;
  }

  note.dataset.kind = "loading";
  showNote(_("Loading…"));
  // Once visited, the page also loads and runs offline (life_worker.js).
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("life_worker.js").catch(() => {});
  const program = document.createElement("script");
  program.src = "life.js";
  document.body.appendChild(program);
})();
