// A catalogue's rule for choosing a plural form ("nplurals=3; plural=(n==1 ? 0 : ...);"),
// read from its header and evaluated as GNU gettext evaluates it: C's ?: || && == != < >
// <= >= + - * / % ! and parentheses over unsigned numbers and n.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace i18n {

class PluralRule {
 public:
  // English's rule: two forms, the first for n == 1 (what gettext takes when a catalogue
  // has no rule or one it cannot read).
  PluralRule();

  // The rule of a Plural-Forms value, or none when it is not well formed: the whole text
  // must be read, nplurals must be 1 to 100 and the expression no deeper than a person
  // would write (a catalogue is a file from disk).
  static std::optional<PluralRule> parse(std::string_view forms);

  // The rule of a catalogue's header (the translation of ""); English's when the header
  // has no Plural-Forms line or one that cannot be read.
  static PluralRule ofHeader(std::string_view header);

  int count() const { return count_; }
  // The form for n, from 0 to count() - 1; an expression whose value is out of that range
  // or that divides by 0 gives form 0, as gettext's does.
  int formFor(unsigned long n) const;

 private:
  enum class Op : std::uint8_t {
    Number,
    N,
    Not,
    Multiply,
    Divide,
    Remainder,
    Add,
    Subtract,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Choose,
  };
  struct Node {
    Op op;
    unsigned long value = 0;  // a Number's
    int operand[3] = {-1, -1, -1};
  };
  friend class PluralParser;

  // Evaluated without allocating: the nodes are built once, when the catalogue is read.
  unsigned long evaluate(int node, unsigned long n, bool& failed) const;

  int count_ = 2;
  std::vector<Node> nodes_;
  int root_ = -1;
};

}  // namespace i18n
