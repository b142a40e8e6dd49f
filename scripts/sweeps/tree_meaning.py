"""Reads the arithmetic expressions and conditions of a generated program back with COBOL's
precedence, and the statement trees of a definition the same way, so that the trees sweep
(scripts/sweeps/trees.py) can ask whether each program computes what its tree says.

Both sides become one normal form, a nested tuple:
- an arithmetic expression: ("add" | "minus" | "mul" | "div", left, right), or a leaf: a number
  as its value ("#-5", "#12.5") or any other operand ("x": a name, qualified or subscripted, a
  literal, a special word, whichever COBOL word the program writes for it);
- a condition: ("and" | "or", left, right) or one comparison, ("cmp", left, right) with the
  normal forms of its two sides ("x" for a side that is no arithmetic expression of the tree).
Parentheses are transparent (a `paren` node, and a parenthesised part of the program's text);
a sign over a number is the signed number, `unaryMinus` over anything else is (-1 * X), as the
programs write it, and `unaryPlus` is its operand. Both sides then fold (-1 * n) of a number n
into the number -n, innermost first, so that a tree and a text of the same grouping whose signed
numbers are written either way compare equal; every other operation stays as it is grouped. COBOL reads unary signs tightest, then * and
/, then + and -, each left to right; NOT tightest of the logical operators, then AND, then OR,
each left to right.
"""
import decimal
import re

ARITHMETIC_NODES = {"add": "add", "minus": "minus", "mul": "mul", "div": "div"}
COBOL_OPERATORS = {"+": "add", "-": "minus", "*": "mul", "/": "div"}
SYMBOLS = {"add": "+", "minus": "-", "mul": "*", "div": "/", "and": "AND", "or": "OR"}
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)$")
# The words and signs of a relation, of a class or sign test, and what ends a condition.
RELATION_WORDS = {"=", ">", "<", ">=", "<=", "<>", "EQUAL", "EQUALS", "GREATER", "LESS", "THAN", "TO", "NOT", "IS"}
TEST_WORDS = {"NUMERIC", "ALPHABETIC", "ALPHABETIC-LOWER", "ALPHABETIC-UPPER", "POSITIVE", "NEGATIVE", "ZERO",
              "DBCS", "KANJI"}
COBOL_TOKEN = re.compile(r"""'(?:[^']|'')*'|"(?:[^"]|"")*"|[GN]'(?:[^']|'')*'|[GN]"(?:[^"]|"")*"|"""
                         r"""X'[^']*'|X"[^"]*"|>=|<=|<>|[()=<>]|[^\s()=<>]+""")


class Unread(Exception):
    """A text the reader does not take as an expression or condition."""


def leaf_number(text):
    try:
        return "#" + str(decimal.Decimal(text.lstrip("+")).normalize())
    except decimal.InvalidOperation:
        return None


# The definition's side.
def tree_form(node):
    """The normal form of an arithmetic tree of a definition, or None where the tree holds a part
    whose writing is not plain arithmetic (a token given field by field, a list, a remainder, a
    value of the wrong JSON type)."""
    if isinstance(node, bool) or node is None:
        return None
    if isinstance(node, int):
        return leaf_number(str(node))
    if isinstance(node, str):
        if NUMBER.match(node):
            return leaf_number(node)
        return "x" if node and node[0] not in "-+0123456789." else None
    if not isinstance(node, dict) or len(node) != 1:
        return None
    kind, inner = next(iter(node.items()))
    if kind in ("dot", "subscript"):
        return "x"
    if kind == "paren" or kind == "unaryPlus":
        return tree_form(inner)
    if kind == "unaryMinus":
        operand = tree_form(inner)
        if operand is None:
            return None
        if isinstance(operand, str) and operand.startswith("#"):
            return leaf_number("-" + operand[1:]) if not operand[1:].startswith("-") else "#" + operand[2:]
        return ("mul", "#-1", operand)
    if kind in ARITHMETIC_NODES and isinstance(inner, list) and len(inner) == 2:
        left, right = tree_form(inner[0]), tree_form(inner[1])
        if left is None or right is None:
            return None
        return (ARITHMETIC_NODES[kind], left, right)
    return None


def condition_form(node, atoms):
    """The normal form of a condition tree, its comparisons numbered in order into atoms (each the
    polarity of its test: True for a NOT test, which holds where its word's test fails), or None
    where it is no plain and/or of comparisons."""
    if not isinstance(node, dict) or len(node) != 1:
        return None
    kind, inner = next(iter(node.items()))
    if kind == "paren":
        return condition_form(inner, atoms)
    if kind in ("and", "or") and isinstance(inner, list) and len(inner) == 2:
        left = condition_form(inner[0], atoms)
        right = condition_form(inner[1], atoms)
        return None if left is None or right is None else (kind, left, right)
    if kind == "condition" and isinstance(inner, list) and len(inner) == 3:
        atoms.append(inner[1] == "NOT")
        return ("cmp", len(atoms) - 1, inner[1] == "NOT")
    return None


# The program's side.
def tokens(text):
    words = []
    for word in COBOL_TOKEN.findall(text):
        if len(word) > 1 and word.endswith(".") and word[0] not in "'\"":
            words += [word[:-1], "."]
        else:
            words.append(word)
    return words


class Reader:
    """Reads a program's words from a place on: an expression, or a condition whose comparisons
    it numbers in order (each ("cmp", number, polarity), the polarity True under a NOT)."""

    def __init__(self, words, at=0):
        self.words = words
        self.at = at
        self.compared = 0

    def peek(self, ahead=0):
        return self.words[self.at + ahead].upper() if self.at + ahead < len(self.words) else None

    def take(self, word=None):
        if word is not None and self.peek() != word:
            raise Unread(f"{word} expected at {self.peek()}")
        if self.at >= len(self.words):
            raise Unread("the text ends early")
        self.at += 1
        return self.words[self.at - 1]

    # Arithmetic: + and - over * and / over signs, each left to right.
    def expression(self):
        form = self.term()
        while self.peek() in ("+", "-"):
            form = (COBOL_OPERATORS[self.take()], form, self.term())
        return form

    def term(self):
        form = self.factor()
        while self.peek() in ("*", "/"):
            form = (COBOL_OPERATORS[self.take()], form, self.factor())
        return form

    def factor(self):
        if self.peek() in ("+", "-"):
            sign = self.take()
            operand = self.factor()
            return ("mul", "#-1", operand) if sign == "-" else operand
        if self.peek() == "(":
            self.take()
            form = self.expression()
            self.take(")")
            return form
        return self.operand()

    def operand(self):
        word = self.peek()
        if word is None or word in (")", "*", "/", "+", "-", ".") or word in RELATION_WORDS or word in ("AND", "OR"):
            raise Unread(f"an operand expected at {word}")
        self.take()
        while self.peek() in ("OF", "IN"):
            self.take()
            self.take()
        while self.peek() == "(":
            # A subscript or reference modification: an operand followed by "(" is never grouped.
            depth = 0
            while True:
                part = self.take()
                depth += part == "("
                depth -= part == ")"
                if depth == 0:
                    break
        return leaf_number(word) if NUMBER.match(word) else "x"

    # Conditions: NOT over AND over OR, each left to right.
    def condition(self):
        form = self.conjunction()
        while self.peek() == "OR" and self.peek(1) not in ("EQUAL", "="):
            self.take()
            form = ("or", form, self.conjunction())
        return form

    def conjunction(self):
        form = self.negation()
        while self.peek() == "AND":
            self.take()
            form = ("and", form, self.negation())
        return form

    def negation(self):
        if self.peek() == "NOT":
            self.take()
            inner = self.negation()
            return ("cmp", inner[1], not inner[2]) if inner[0] == "cmp" else ("not", inner)
        if self.peek() == "(":
            return self.group()
        return self.comparison()

    def group(self):
        """A parenthesised condition, or a comparison whose first side opens with "("."""
        start, compared = self.at, self.compared
        try:
            self.take("(")
            form = self.condition()
            self.take(")")
            if self.peek() not in RELATION_WORDS | {"+", "-", "*", "/"}:
                return form
        except Unread:
            pass
        self.at, self.compared = start, compared
        return self.comparison()

    def comparison(self):
        self.expression()
        words = []
        while self.peek() in RELATION_WORDS or self.peek() == "OR" and self.peek(1) in ("EQUAL", "="):
            words.append(self.take().upper())
        number = self.compared
        self.compared += 1
        if self.peek() in TEST_WORDS and set(words) <= {"IS", "NOT"}:
            # A class or sign test: the test holds, or under NOT fails.
            self.take()
            return ("cmp", number, "NOT" in words)
        if words:
            self.expression()
        # A relation; or without one a condition name, which holds or not.
        return ("cmp", number, False)


def read_expression(words, at):
    """The expression at words[at] and the place after it."""
    reader = Reader(words, at)
    return reader.expression(), reader.at


def read_condition(words, at):
    """The condition at words[at], its number of comparisons and the place after it."""
    reader = Reader(words, at)
    return reader.condition(), reader.compared, reader.at


def holds(form, values):
    """Whether a condition's normal form holds, its comparisons' tests given in values."""
    if form[0] == "cmp":
        return values[form[1]] != form[2]
    if form[0] == "not":
        return not holds(form[1], values)
    if form[0] == "and":
        return holds(form[1], values) and holds(form[2], values)
    return holds(form[1], values) or holds(form[2], values)


def shown(form):
    """A normal form as text, every operation in parentheses."""
    if isinstance(form, str):
        return form[1:] if form.startswith("#") else form
    if form[0] == "cmp":
        return ("NOT " if form[2] else "") + f"c{form[1] + 1}"
    if form[0] == "not":
        return f"NOT {shown(form[1])}"
    return f"({shown(form[1])} {SYMBOLS[form[0]]} {shown(form[2])})"


# The statements of a program, by the 4GL line each stands for.
LINE_COMMENT = re.compile(r"^.{6}\*\s*LINE (\d+)\s*$")
LABEL = re.compile(r"^QYZCONDLBL-\d+$")


def chunks(program_lines):
    """The words of a program's code after each comment line "LINE n" up to the next such line,
    by n; the numbering comes from the 4GL text the run gives its block ("LINE 1", "LINE 2" ...)."""
    found, current = {}, None
    for line in program_lines:
        line = line.rstrip("\r\n")
        named = LINE_COMMENT.match(line)
        if named:
            current = found.setdefault(int(named.group(1)), [])
            continue
        if current is None or len(line) < 7 or line[6] in "*/":
            continue
        current.append(line[7:72])
    return {n: tokens(" ".join(code)) for n, code in found.items()}


def written_expression(words):
    """The normal form of the expression of the first COMPUTE among the words, or None."""
    if "COMPUTE" not in words:
        return None
    at = words.index("COMPUTE")
    at = words.index("=", at) + 1
    form, after = read_expression(words, at)
    if after < len(words) and words[after].upper() not in ("END-COMPUTE", "ON", "NOT", ".", "SIZE"):
        raise Unread(f"text after the expression: {words[after]}")
    return form


def without_searches(words):
    """The words without the loops that look a value up (PERFORM ... VARYING ... END-PERFORM),
    whose comparisons are the search's own: their result stands in the condition after them; and
    without the tests that load a table before its column is compared (IF NOT QYZTBL-...-ACCESSED
    ... END-IF)."""
    kept, depth, loading = [], 0, False
    for n, word in enumerate(words):
        upper = word.upper()
        if upper == "PERFORM" and "VARYING" in [w.upper() for w in words[n + 1:n + 5]]:
            depth += 1
        if upper == "IF" and [w.upper() for w in words[n + 1:n + 2]] == ["NOT"] and \
                re.match(r"QYZTBL-.*-ACCESSED$", words[n + 2].upper() if n + 2 < len(words) else ""):
            loading = True
        if depth == 0 and not loading:
            kept.append(word)
        if upper == "END-PERFORM" and depth:
            depth -= 1
        if upper == "END-IF" and loading:
            loading = False
    return kept


def written_condition(words, kind):
    """How the condition of an if or while among the words decides: a function from the tests of
    its comparisons (in order) to True (the statements under it run) or False; and how many
    comparisons it reads. A plain IF (or UNTIL NOT (...)) is read as it stands; a condition
    written as a chain of IF ... GO TO QYZCONDLBL-n (one with a look-up inside) is followed from
    its first IF through the labels, to the earlier of its two last labels (the statements under
    it) or the later."""
    words = without_searches(words)
    upper = [w.upper() for w in words]
    if not any(LABEL.match(w) for w in upper):
        if kind == "while":
            at = next((n for n in range(len(upper) - 3) if upper[n:n + 4] == ["WITH", "TEST", "BEFORE", "UNTIL"]), None)
            if at is None:
                raise Unread("no PERFORM WITH TEST BEFORE UNTIL")
            form, count, _ = read_condition(words, at + 4)
            return (lambda values: not holds(form, values)), count, "UNTIL " + shown(form)
        if "IF" not in upper:
            raise Unread("no IF")
        form, count, _ = read_condition(words, upper.index("IF") + 1)
        return (lambda values: holds(form, values)), count, "IF " + shown(form)
    # The chain: the blocks between label definitions, each a list of (condition, label) jumps and
    # where it goes after them.
    blocks, order, current = {"": []}, [""], ""
    ends, n, compared = {}, 0, 0
    while n < len(upper):
        if LABEL.match(upper[n]) and n + 1 < len(upper) and upper[n + 1] == "." and (n == 0 or upper[n - 1] != "TO"):
            current = upper[n]
            blocks[current] = []
            order.append(current)
            n += 2
        elif upper[n] == "IF":
            reader = Reader(words, n + 1)
            reader.compared = compared
            form = reader.condition()
            if reader.peek() == "GO" and reader.peek(1) == "TO" and LABEL.match(reader.peek(2) or ""):
                blocks[current].append((form, reader.peek(2)))
                compared = reader.compared
                n = reader.at + 3
            else:
                n += 1
        elif upper[n] == "GO" and n + 2 < len(upper) and upper[n + 1] == "TO" and LABEL.match(upper[n + 2]):
            ends.setdefault(current, upper[n + 2])
            n += 3
        else:
            n += 1
    labels = [label for label in order if blocks.get(label)]
    start = next((label for label in order if blocks[label]), None)
    if not labels:
        raise Unread("a chain without IF ... GO TO")
    targets = [label for label in order[1:] if not blocks[label]]
    for block in blocks.values():
        for _, label in block:
            if label not in blocks and label not in targets:
                targets.append(label)
    for label, target in ends.items():
        if target not in blocks and target not in targets:
            targets.append(target)

    def decide(values):
        label, steps = start, 0
        while label in labels and steps < 64:
            steps += 1
            jumped = next((target for form, target in blocks[label] if holds(form, values)), None)
            if jumped is None:
                jumped = ends.get(label) or (order[order.index(label) + 1] if order.index(label) + 1 < len(order) else None)
            label = jumped
        return label

    def holds_chain(values):
        """The label the chain ends at: rank 0 the statements under the condition."""
        label = decide(values)
        return targets.index(label) if label in targets else len(targets)

    shown_chain = "; ".join(f"{label or 'first'}: " + ", ".join(f"IF {shown(form)} GO TO {target}" for form, target in block)
                            + (f", GO TO {ends[label]}" if label in ends else "") for label, block in blocks.items() if block)
    return holds_chain, compared, shown_chain


MOST_COMPARISONS = 12


def condition_mismatch(node, kind, words):
    """Whether the condition the words write (of an if or while) decides as the condition tree:
    None when it does (or the tree is no plain and/or of comparisons), else what differs. Every
    combination of its comparisons' tests is tried; a chain's two last labels are told apart by
    which one each combination reaches first in the text."""
    atoms = []
    form = condition_form(node, atoms)
    if form is None or len(atoms) > MOST_COMPARISONS:
        return None
    decides, count, text = written_condition(words, kind)
    if count != len(atoms):
        return f"the tree {shown(form)} holds {len(atoms)} comparisons, the program's condition {count}: {text}"
    results = []
    for bits in range(1 << len(atoms)):
        values = [bool(bits >> n & 1) for n in range(len(atoms))]
        results.append((holds(form, values), decides(values)))
    outcome = results[0][1]
    if isinstance(outcome, int) and not isinstance(outcome, bool):
        # A chain: its first label (rank 0) is the statements under the condition.
        results = [(want, got == 0) for want, got in results]
    wrong = [n for n, (want, got) in enumerate(results) if want != got]
    if wrong:
        values = ", ".join(f"c{n + 1} {'holds' if wrong[0] >> n & 1 else 'fails'}" for n in range(len(atoms)))
        return f"the tree {shown(form)} and the program's {text} decide apart where {values}"
    return None


def signs_folded(form):
    """The normal form with each (-1 * n) of a number n, innermost first, the number -n: the
    programs write a negated number as -n or as -1 * n, the trees give it as a signed number or a
    unaryMinus over one, and the value and grouping are the same either way."""
    if not isinstance(form, tuple):
        return form
    left, right = signs_folded(form[1]), signs_folded(form[2])
    if form[0] == "mul" and left == "#-1" and isinstance(right, str) and right.startswith("#"):
        return leaf_number(right[2:]) if right.startswith("#-") else leaf_number("-" + right[1:])
    return (form[0], left, right)


def expression_mismatch(node, words):
    """Whether the first COMPUTE among the words computes the expression tree: None when it does
    (or the tree is no plain arithmetic of two operands or more), else what differs."""
    form = tree_form(node)
    if not isinstance(form, tuple):
        return None
    written = written_expression(words)
    if written is None:
        raise Unread("no COMPUTE")
    form, written = signs_folded(form), signs_folded(written)
    if written != form:
        return f"the tree {shown(form)} is written {shown(written)}"
    return None
