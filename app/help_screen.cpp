// The help screen: the model and its rules in light green, the keys in light cyan.
// The Polish words are written without diacritics, so the text is plain ASCII.
#include "app/help_screen.h"

#include <string_view>

namespace app {

namespace {

// Prints two fixed tables of text through the screen's printText, one call a row, with the text
// colour changed between them. Nothing here clears the screen, places the cursor or waits, so the
// text lands wherever the cursor already is. The closing print comes after the last colour change
// and adds one more row, which leaves both colour and cursor as callers expect.
constexpr std::string_view ModelLines[] = {
    " ",
    "     Prostym modelem procesu zycia moze byc pole skladajace sie w danym",
    "  pokoleniu z elementow pustych lub zyjacych ulozonych w tablice.",
    "  Kazdy element ma osmiu sasiadow.",
    "     Dzialanie procesu zycia jest nastepujace:",
    "  a) jezeli dana komorka zyjaca ma za sasiada tylko jedna komorke",
    "  zyjaca lub wszystkie komorki puste, to",
    "  w nastepnym pokoleniu umiera z osamotnienia,",
    "  b) jezeli dana komorka zyjaca ma za sasiada 2 lub 3 komorki zyjace",
    "  to zyje nadal,",
    "  c) jezeli dana komorka zyjaca ma 4 lub wiecej sasiadow bedacych komorkami",
    "  zywymi, to w nastepnym pokoleniu umiera z przeludnienia,",
    "  d) jezeli dana pusta komorka ma wsrod sasiadow dokladnie 3 komorki",
    "  zyjace, to w nastepnym pokoleniu komorka ta... ozywa.",
    "     Wszystkie zmiany zachodza rownoczesnie tworzac nowe pokolenie.",
    "  Wprowadzajac uklad poczatkowy otrzymujemy nowe kolejne pokolenia,",
    "  ktore wedruja po tablicy, rozszerzaja sie lub umieraja calkowicie.",
    "     Tablica jest sklejona bokami, otrzymujemy w ten sposob",
    "  torus reprezentujacy powierzchnie nieskonczona.",
    "",
};

constexpr std::string_view KeyLines[] = {
    "  N - nowy, Q - koniec",
    "  schematy - 1,2,3...",
    "  W - wykres",
    "  Z - ze/bez zwloki",
};

}  // namespace

// The number of rows is part of the contract: 20 model lines, 4 key lines and the closing print
// make 25, taking the cursor from row 1 to row 26.
void showHelpScreen(runtime::Screen& screen) {
  screen.setTextColour(10);
  for (std::string_view line : ModelLines) screen.printText(line);
  screen.setTextColour(11);
  for (std::string_view line : KeyLines) screen.printText(line);
  screen.setTextColour(14);
  screen.printText("");
}

}  // namespace app
