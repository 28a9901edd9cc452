// The page side of the browser device: canvas, keys, clocks, sleeping and tones for the
// program in life.js. The program calls in through Module.lifePage; nothing here knows
// the game, only how a 16-colour screen with a keyboard and a speaker behaves.
"use strict";

(function () {
  // Code page 852 from 0x80 to 0xFF, so typed characters reach the program as the bytes
  // it paints.
  const CP852_HIGH = "ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×čáíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0";
  // Keys without a character: character 0 and the old keyboard's scan code.
  const SCAN_CODES = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 133, F12: 134, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
    End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  const CONTROL_CHARACTERS = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
  // Scan codes of the letters A to Z, for Alt+letter.
  const LETTER_SCAN_CODES = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  // The browser keeps these for itself (full screen, developer tools) even though the
  // program gets their texts too.
  const BROWSER_KEYS = new Set(["F11", "F12"]);
  // Keys beyond this wait nowhere: the old keyboard buffer dropped them too.
  const QUEUE_LIMIT = 64;
  const TONE_VOLUME = 0.08;

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const note = document.getElementById("note");
  const ending = document.getElementById("ending");
  const keys = [];
  let wake = null;
  let running = true;
  let audio = null;
  let volume = null;
  let firstFrameShown = false;

  function showNote(text) {
    note.textContent = text;
    note.hidden = text === "";
  }

  // A key as the program's key text, packed 0x100 + character or 0x200 + scan code;
  // -1 for keys the program never sees (modifiers alone, Meta chords, dead keys). The same
  // texts as the desktop window: Ctrl+letter is the control character, left Alt+letter the
  // letter's scan code, AltGr (Ctrl+Alt on some systems) types ą, ę, ż, ...
  function packKey(event) {
    if (event.isComposing || event.metaKey) return -1;
    if (event.key in CONTROL_CHARACTERS) return 0x100 + CONTROL_CHARACTERS[event.key];
    if (event.key in SCAN_CODES) return 0x200 + SCAN_CODES[event.key];
    const altGraph = event.getModifierState("AltGraph") || (event.ctrlKey && event.altKey);
    if ((event.ctrlKey || event.altKey) && !altGraph) {
      const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : (/^Key([A-Z])$/.exec(event.code) ?? [])[1];
      if (letter === undefined) return -1;
      const index = letter.charCodeAt(0) - 65;
      return event.altKey ? 0x200 + LETTER_SCAN_CODES[index] : 0x100 + index + 1;
    }
    const characters = Array.from(event.key);
    if (characters.length !== 1) return -1;
    const code = characters[0].codePointAt(0);
    if (code >= 0x20 && code < 0x7f) return 0x100 + code;
    const high = CP852_HIGH.indexOf(characters[0]);
    return high >= 0 ? 0x100 + 0x80 + high : -1;
  }

  // Browsers start sound only after a click or a key: the first one unlocks it and, if it
  // was a key, still goes to the program.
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

  window.addEventListener("keydown", (event) => {
    if (!running) return;
    unlockAudio();
    const packed = packKey(event);
    if (packed < 0) return;
    if (!BROWSER_KEYS.has(event.key)) event.preventDefault();
    if (keys.length < QUEUE_LIMIT) keys.push(packed);
    if (wake) wake();
  });
  canvas.addEventListener("pointerdown", unlockAudio);

  document.getElementById("restart").addEventListener("click", () => window.location.reload());

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showNote("Błąd programu: " + what),
    lifePage: {
      packKey,
      present(heap, address, width, height, x0, y0, x1, y1) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
        }
        const frame = new ImageData(new Uint8ClampedArray(heap.buffer, address, width * height * 4), width, height);
        context.putImageData(frame, 0, 0, x0, y0, x1 - x0, y1 - y0);
        window.lifeFrameCount = (window.lifeFrameCount ?? 0) + 1;
        if (!firstFrameShown) {
          firstFrameShown = true;
          window.lifeFirstFrameMillis = performance.now();
          if (note.dataset.kind === "loading") showSoundNote();
        }
      },
      nextKey() {
        return keys.length > 0 ? keys.shift() : -1;
      },
      millisSinceMidnight() {
        const now = new Date();
        return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
      },
      sleep(millis) {
        return new Promise((resolve) => {
          const timer = setTimeout(done, millis);
          function done() {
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
        showNote("");
        document.getElementById("status").textContent =
          status === 0 ? "Program zakończył działanie." : "Program zakończył działanie (kod " + status + ").";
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
    showNote("Kliknij lub naciśnij klawisz, aby włączyć dźwięk.");
  }

  note.dataset.kind = "loading";
  showNote("Wczytywanie…");
})();
