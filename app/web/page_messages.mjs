// Writes the page's catalogues from the program's own po/LANG.po files:
//   window.LifeMessages = {LANG: {messages: {English: translation, "one\0many": [forms]},
//                                 plural: function (n) { ...the catalogue's Plural-Forms... }}}
// so that the page's words and the program's messages in it come from one place.
//   node page_messages.mjs PO_FOLDER OUTPUT.js
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [folder, output] = process.argv.slice(2);
if (!folder || !output) {
  console.error("usage: page_messages.mjs PO_FOLDER OUTPUT.js");
  process.exit(2);
}

// One field's quoted strings, joined and unescaped: "a" "b\n" gives "ab\n".
const unquote = (lines) => lines.map((line) => JSON.parse(line.slice(line.indexOf('"')))).join("");

function readCatalogue(text) {
  const messages = {};
  let plural = "0";
  for (const entry of text.split(/\n\s*\n/)) {
    const lines = entry.split("\n").filter((line) => line !== "" && !line.startsWith("#~"));
    if (lines.some((line) => line.startsWith("#,") && line.includes("fuzzy"))) continue;
    const fields = {};
    let current = null;
    for (const line of lines) {
      if (line.startsWith("#")) continue;
      const keyword = /^(msgctxt|msgid_plural|msgid|msgstr(\[\d+\])?)\s/.exec(line);
      if (keyword) {
        current = keyword[1];
        fields[current] = [line];
      } else if (current && line.startsWith('"')) {
        fields[current].push(line);
      }
    }
    if (!fields.msgid || fields.msgctxt) continue;
    const id = unquote(fields.msgid);
    if (id === "") {
      const header = unquote(fields.msgstr ?? []);
      const rule = /^Plural-Forms:.*plural=([^;\n]*)/m.exec(header);
      if (rule) plural = rule[1];
      continue;
    }
    if (fields.msgid_plural) {
      const forms = [];
      for (let i = 0; fields["msgstr[" + i + "]"]; ++i) forms.push(unquote(fields["msgstr[" + i + "]"]));
      if (forms.length > 0 && forms.every((form) => form !== ""))
        messages[id + "\u0000" + unquote(fields.msgid_plural)] = forms;
    } else if (fields.msgstr) {
      const translation = unquote(fields.msgstr);
      if (translation !== "") messages[id] = translation;
    }
  }
  // The rule is C, which reads as JavaScript; only its digits, n and operators are let in.
  if (!/^[n0-9\s()?:<>=!&|%+\-*/]*$/.test(plural)) throw new Error("odd Plural-Forms: " + plural);
  return { messages, plural };
}

let out = "// Generated at build time from po/*.po; do not edit.\n\"use strict\";\nwindow.LifeMessages = Object.freeze({\n";
for (const lang of readFileSync(join(folder, "LINGUAS"), "utf8").split(/\s+/)) {
  if (lang === "" || lang.startsWith("#")) continue;
  const { messages, plural } = readCatalogue(readFileSync(join(folder, lang + ".po"), "utf8"));
  out += "  " + JSON.stringify(lang) + ": Object.freeze({\n" +
    "    plural: function (n) { return Number(" + plural + "); },\n" +
    "    messages: Object.freeze(" + JSON.stringify(messages) + "),\n  }),\n";
}
writeFileSync(output, out + "});\n");
