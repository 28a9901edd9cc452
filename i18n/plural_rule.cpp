// The plural rule's parser: recursive descent in C's precedence, lowest first (?:, ||, &&,
// == !=, < > <= >=, + -, * / %, !), into nodes kept in one vector.
#include "i18n/plural_rule.h"

#include <limits>

namespace i18n {

namespace {

// Deep enough for any language's rule (Arabic's has six nested choices), shallow enough
// that a hostile one cannot exhaust the stack, in the parser or in the evaluation.
constexpr int MostNesting = 40;
// A chain such as n+n+n grows the tree to the left without raising the parser's depth_, so this
// bound is what limits how deep evaluate() recurses there.
constexpr size_t MostNodes = 200;
constexpr int MostForms = 100;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Each level from choice() down to operand() returns the index of the node it built, or -2.
// Operands are stored before the node that uses them, so the root comes last: "n==1 ? 0 : 1" gives
// N at 0, Number 1 at 1, Equal(0,1) at 2, Number 0 at 3, Number 1 at 4 and Choose(2,3,4) at 5.
class PluralParser {
 public:
  PluralParser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

  // The expression up to its end (the text's end or a ';'); false if it is not well formed.
  bool parseWhole() {
    const int root = choice();
    skipSpace();
    // Text after the first ';' is not looked at, while anything else left over, such as a second
    // operand with no operator between, fails the parse.
    if (root < 0 || (at_ < text_.size() && text_[at_] != ';')) return false;
    rule_.root_ = root;
    return true;
  }

 private:
  using Op = PluralRule::Op;

  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }
  // Skips spaces, then consumes the token only on a match. After a mismatch at_ stands past the
  // spaces but before the token, so the caller can try another one.
  bool take(std::string_view token) {
    skipSpace();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  // One character not followed by a second that would make another operator ("<" of "<=").
  bool takeAlone(char c, char notThen) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    if (at_ + 1 < text_.size() && text_[at_ + 1] == notThen) return false;
    ++at_;
    return true;
  }

  // Callers pass the results of their sub-parses unchecked: an operand of -2 makes this return -2
  // and store nothing, which also ends the caller's loop, since that runs only while left >= 0.
  int node(Op op, int a = -1, int b = -1, int c = -1, unsigned long value = 0) {
    if (a < -1 || b < -1 || c < -1 || rule_.nodes_.size() >= MostNodes) return -2;
    if ((op != Op::Number && op != Op::N && a < 0) || (b == -2 || c == -2)) return -2;
    rule_.nodes_.push_back({op, value, {a, b, c}});
    return static_cast<int>(rule_.nodes_.size() - 1);
  }

  // The failures are -2 and pass up through node(); -1 is "no operand".
  int choice() {
    // Each parenthesis and each branch of a ?: comes back through here, so depth_ counts them all.
    // The early returns on failure leave it raised, which does no harm because -2 ends the whole
    // parse.
    if (++depth_ > MostNesting) return -2;
    int result = either();
    if (result >= 0 && take("?")) {
      const int then = choice();
      // The last operand is a full choice(), so a ? b : c ? d : e groups to the right, as in C.
      result = then >= 0 && take(":") ? node(Op::Choose, result, then, choice()) : -2;
    }
    --depth_;
    return result;
  }
  int either() {
    // The loop folds each new operand into left, so operators of equal rank group to the left. The
    // levels below work the same way: 7 - 2 - 1 becomes (7 - 2) - 1.
    int left = both();
    while (left >= 0 && take("||")) left = node(Op::Or, left, both());
    return left;
  }
  int both() {
    int left = equality();
    while (left >= 0 && take("&&")) left = node(Op::And, left, equality());
    return left;
  }
  int equality() {
    int left = comparison();
    while (left >= 0) {
      if (take("=="))
        left = node(Op::Equal, left, comparison());
      else if (take("!="))
        left = node(Op::NotEqual, left, comparison());
      else
        break;
    }
    return left;
  }
  int comparison() {
    int left = sum();
    while (left >= 0) {
      // The two-character operators must be tried first: take("<") would also match the start of
      // "<=" and leave a stray '='.
      if (take("<="))
        left = node(Op::LessOrEqual, left, sum());
      else if (take(">="))
        left = node(Op::GreaterOrEqual, left, sum());
      else if (take("<"))
        left = node(Op::Less, left, sum());
      else if (take(">"))
        left = node(Op::Greater, left, sum());
      else
        break;
    }
    return left;
  }
  int sum() {
    int left = product();
    while (left >= 0) {
      if (take("+"))
        left = node(Op::Add, left, product());
      else if (take("-"))
        left = node(Op::Subtract, left, product());
      else
        break;
    }
    return left;
  }
  int product() {
    int left = negation();
    while (left >= 0) {
      if (take("*"))
        left = node(Op::Multiply, left, negation());
      else if (take("/"))
        left = node(Op::Divide, left, negation());
      else if (take("%"))
        left = node(Op::Remainder, left, negation());
      else
        break;
    }
    return left;
  }
  int negation() {
    if (takeAlone('!', '=')) {
      // A run of '!' recurses without passing through choice(), so it has to count against the
      // nesting limit itself.
      if (++depth_ > MostNesting) return -2;
      const int result = node(Op::Not, negation());
      --depth_;
      return result;
    }
    return operand();
  }
  int operand() {
    skipSpace();
    if (at_ >= text_.size()) return -2;
    if (text_[at_] == 'n') {
      ++at_;
      return node(Op::N);
    }
    if (isDigit(text_[at_])) {
      unsigned long value = 0;
      constexpr unsigned long Most = std::numeric_limits<unsigned long>::max();
      for (; at_ < text_.size() && isDigit(text_[at_]); ++at_) {
        const unsigned long digit = static_cast<unsigned long>(text_[at_] - '0');
        // Tests before multiplying, so value never wraps. With a 32-bit unsigned long, 429496729
        // followed by 5 is accepted (4294967295), but followed by 6 it is refused.
        if (value > (Most - digit) / 10) return -2;
        value = value * 10 + digit;
      }
      return node(Op::Number, -1, -1, -1, value);
    }
    if (take("(")) {
      const int inside = choice();
      return inside >= 0 && take(")") ? inside : -2;
    }
    return -2;
  }

  std::string_view text_;
  PluralRule& rule_;
  size_t at_ = 0;
  int depth_ = 0;
};

PluralRule::PluralRule() = default;

std::optional<PluralRule> PluralRule::parse(std::string_view forms) {
  const size_t counted = forms.find("nplurals");
  // This cannot match inside "nplurals=", where an 's' stands before the '='.
  const size_t expression = forms.find("plural=");
  if (counted == std::string_view::npos || expression == std::string_view::npos)
    return std::nullopt;
  size_t at = counted + 8;
  while (at < forms.size() && isSpace(forms[at])) ++at;
  if (at >= forms.size() || forms[at] != '=') return std::nullopt;
  ++at;
  while (at < forms.size() && isSpace(forms[at])) ++at;
  int count = 0;
  for (; at < forms.size() && isDigit(forms[at]); ++at) {
    count = count * 10 + (forms[at] - '0');
    // Checked at each digit, so count is at most 100 before the next multiplication and a long run
    // of digits cannot overflow it.
    if (count > MostForms) return std::nullopt;
  }
  // Catches both a count of 0 and an '=' with no digits after it.
  if (count < 1) return std::nullopt;

  PluralRule rule;
  rule.count_ = count;
  PluralParser parser(forms.substr(expression + 7), rule);
  if (!parser.parseWhole()) return std::nullopt;
  return rule;
}

PluralRule PluralRule::ofHeader(std::string_view header) {
  constexpr std::string_view Field = "Plural-Forms:";
  for (size_t line = 0; line < header.size();) {
    size_t end = header.find('\n', line);
    if (end == std::string_view::npos) end = header.size();
    // The field counts only at the start of a line, and the first such line decides: if it cannot
    // be parsed, later ones are not tried.
    if (header.substr(line, Field.size()) == Field) {
      if (auto rule = parse(header.substr(line + Field.size(), end - line - Field.size())))
        return *rule;
      break;
    }
    line = end + 1;
  }
  return PluralRule();
}

int PluralRule::formFor(unsigned long n) const {
  // A default-constructed rule has no nodes, and root_ of -1 stands for English's rule.
  if (root_ < 0) return n == 1 ? 0 : 1;
  bool failed = false;
  const unsigned long form = evaluate(root_, n, failed);
  // Compared as unsigned, so a result that wrapped below zero is out of range too: for n = 0,
  // "n-1" gives the largest unsigned long and so form 0.
  return failed || form >= static_cast<unsigned long>(count_) ? 0 : static_cast<int>(form);
}

// Walks the tree from the node at index `at`. A division by 0 sets failed and yields 0 so that the
// walk can finish; nothing here resets the flag, and formFor() then discards the value.
unsigned long PluralRule::evaluate(int at, unsigned long n, bool& failed) const {
  const Node& node = nodes_[static_cast<size_t>(at)];
  const auto operand = [&](int which) { return evaluate(node.operand[which], n, failed); };
  switch (node.op) {
    case Op::Number: return node.value;
    case Op::N: return n;
    case Op::Not: return operand(0) == 0;
    // And, Or and Choose return before both operands are fetched below, so they evaluate only what
    // C would: in "n!=0 && 10/n" the division is not reached for n = 0 and failed stays false.
    case Op::And: return operand(0) != 0 && operand(1) != 0;
    case Op::Or: return operand(0) != 0 || operand(1) != 0;
    case Op::Choose: return operand(0) != 0 ? operand(1) : operand(2);
    default: break;
  }
  const unsigned long left = operand(0);
  const unsigned long right = operand(1);
  switch (node.op) {
    case Op::Multiply: return left * right;
    case Op::Divide:
    case Op::Remainder:
      if (right == 0) {
        failed = true;
        return 0;
      }
      return node.op == Op::Divide ? left / right : left % right;
    case Op::Add: return left + right;
    case Op::Subtract: return left - right;
    case Op::Less: return left < right;
    case Op::Greater: return left > right;
    case Op::LessOrEqual: return left <= right;
    case Op::GreaterOrEqual: return left >= right;
    case Op::Equal: return left == right;
    case Op::NotEqual: return left != right;
    default: return 0;
  }
}

}  // namespace i18n
