import type { FormulaType } from './formulaType';

/** The categories of the function reference, in the order the editor lists them. */
export const FUNCTION_CATEGORIES = ['Property', 'Variables', 'Logic', 'Text', 'Number', 'List', 'Date', 'People'] as const;

/** A category of the function reference. */
export type FunctionCategory = (typeof FUNCTION_CATEGORIES)[number];

/** What the type checker, the editor and completion know of one built-in function. */
export interface FunctionInfo {
  readonly name: string;
  readonly category: FunctionCategory;
  /** Argument counts allowed; a method call counts its receiver. */
  readonly min: number;
  readonly max: number;
  /** Declared argument types, the last one repeating; none means any. */
  readonly args: readonly FormulaType[];
  readonly result: FormulaType;
  readonly signature: string;
  readonly description: string;
  readonly example: string;
}

function fn(
  name: string,
  category: FunctionCategory,
  min: number,
  max: number,
  args: readonly FormulaType[],
  result: FormulaType,
  signature: string,
  description: string,
  example: string,
): FunctionInfo {
  return Object.freeze({ name, category, min, max, args, result, signature, description, example });
}

/** Every built-in function, in the library's order (the order of completion suggestions). */
export const FUNCTIONS: readonly FunctionInfo[] = [
  fn("prop", "Property", 1, 2, ["text"], "any", "prop(\"Name\")", "The value of one of this row's properties.", "prop(\"Price\") * 2"),
  fn("id", "Property", 0, 1, ["page"], "text", "id()", "The id of this row (or of a page from a relation).", "id()"),
  fn("let", "Variables", 3, 3, [], "any", "let(name, value, expression)", "Name a value and use it in an expression.", "let(total, prop(\"Price\") * prop(\"Qty\"), total * 1.2)"),
  fn("lets", "Variables", 3, 41, [], "any", "lets(a, 1, b, 2, expression)", "Name several values, then use them.", "lets(a, 2, b, 3, a * b)"),
  fn("if", "Logic", 3, 3, ["boolean", "any", "any"], "any", "if(condition, then, else)", "Choose between two values.", "if(prop(\"Done\"), \"✅\", \"⏳\")"),
  fn("ifs", "Logic", 3, 99, [], "any", "ifs(cond1, value1, cond2, value2, …, else)", "The value for the first condition that is true.", "ifs(prop(\"Score\") > 90, \"A\", prop(\"Score\") > 80, \"B\", \"C\")"),
  fn("and", "Logic", 1, 99, ["boolean"], "boolean", "and(a, b, …)", "True if every value is true.", "and(prop(\"Paid\"), prop(\"Shipped\"))"),
  fn("or", "Logic", 1, 99, ["boolean"], "boolean", "or(a, b, …)", "True if any value is true.", "or(prop(\"Urgent\"), prop(\"Blocked\"))"),
  fn("not", "Logic", 1, 1, ["boolean"], "boolean", "not(value)", "The opposite of a true/false value.", "not(prop(\"Done\"))"),
  fn("empty", "Logic", 1, 1, [], "boolean", "empty(value)", "True if the value is empty (blank text, 0, false or an empty list).", "empty(prop(\"Notes\"))"),
  fn("equal", "Logic", 2, 2, [], "boolean", "equal(a, b)", "True if both values are the same.", "equal(prop(\"Status\"), \"Done\")"),
  fn("unequal", "Logic", 2, 2, [], "boolean", "unequal(a, b)", "True if the values differ.", "unequal(prop(\"Owner\"), prop(\"Reviewer\"))"),
  fn("length", "Text", 1, 1, [], "number", "length(text or list)", "Number of characters in text, or items in a list.", "prop(\"Tags\").length()"),
  fn("substring", "Text", 2, 3, ["text", "number", "number"], "text", "substring(text, start, end?)", "Part of the text, from start up to (not including) end.", "substring(\"Hello\", 0, 3)"),
  fn("contains", "Text", 2, 2, [], "boolean", "contains(text, search)", "True if the text contains the search text.", "contains(prop(\"Title\"), \"urgent\")"),
  fn("test", "Text", 2, 2, ["text", "text"], "boolean", "test(text, pattern)", "True if the text matches a regular expression.", "test(prop(\"Email\"), \"@example\\\\.com$\")"),
  fn("match", "Text", 2, 2, ["text", "text"], "list", "match(text, pattern)", "Every match of a regular expression, as a list.", "match(\"a1b22\", \"\\\\d+\")"),
  fn("replace", "Text", 3, 3, ["text", "text", "text"], "text", "replace(text, pattern, replacement)", "Replace the first match of a pattern.", "replace(\"a-b-c\", \"-\", \" \")"),
  fn("replaceAll", "Text", 3, 3, ["text", "text", "text"], "text", "replaceAll(text, pattern, replacement)", "Replace every match of a pattern.", "replaceAll(\"a-b-c\", \"-\", \" \")"),
  fn("lower", "Text", 1, 1, ["text"], "text", "lower(text)", "Text in lower case.", "lower(\"ABC\")"),
  fn("upper", "Text", 1, 1, ["text"], "text", "upper(text)", "Text in upper case.", "upper(\"abc\")"),
  fn("trim", "Text", 1, 1, ["text"], "text", "trim(text)", "Text without spaces at either end.", "trim(\"  hi  \")"),
  fn("repeat", "Text", 2, 2, ["text", "number"], "text", "repeat(text, times)", "Text repeated a number of times.", "repeat(\"★\", prop(\"Rating\"))"),
  fn("padStart", "Text", 3, 3, ["text", "number", "text"], "text", "padStart(text, length, pad)", "Pad the start of the text to a length.", "padStart(\"7\", 3, \"0\")"),
  fn("padEnd", "Text", 3, 3, ["text", "number", "text"], "text", "padEnd(text, length, pad)", "Pad the end of the text to a length.", "padEnd(\"7\", 3, \"0\")"),
  fn("startsWith", "Text", 2, 2, ["text", "text"], "boolean", "startsWith(text, prefix)", "True if the text starts with the prefix.", "startsWith(prop(\"Code\"), \"INV\")"),
  fn("endsWith", "Text", 2, 2, ["text", "text"], "boolean", "endsWith(text, suffix)", "True if the text ends with the suffix.", "endsWith(prop(\"File\"), \".pdf\")"),
  fn("format", "Text", 1, 1, [], "text", "format(value)", "Any value as text.", "format(prop(\"Price\")) + \" USD\""),
  fn("toNumber", "Number", 1, 1, [], "number", "toNumber(value)", "Text, a date or true/false as a number.", "toNumber(\"42\")"),
  fn("split", "Text", 2, 2, ["text", "text"], "list", "split(text, separator)", "Split text into a list.", "split(\"a,b,c\", \",\")"),
  fn("join", "List", 2, 2, ["list", "text"], "text", "join(list, separator)", "Join a list into text.", "prop(\"Tags\").join(\", \")"),
  fn("link", "Text", 2, 2, ["text", "text"], "text", "link(label, url)", "Text with a link (shown as the label).", "link(\"Docs\", \"https://example.com/docs\")"),
  fn("add", "Number", 2, 2, ["number", "number"], "number", "add(a, b)", "a + b", "add(1, 2)"),
  fn("subtract", "Number", 2, 2, ["number", "number"], "number", "subtract(a, b)", "a − b", "subtract(5, 2)"),
  fn("multiply", "Number", 2, 2, ["number", "number"], "number", "multiply(a, b)", "a × b", "multiply(3, 4)"),
  fn("divide", "Number", 2, 2, ["number", "number"], "number", "divide(a, b)", "a ÷ b", "divide(10, 4)"),
  fn("mod", "Number", 2, 2, ["number", "number"], "number", "mod(a, b)", "Remainder of a ÷ b.", "mod(10, 3)"),
  fn("pow", "Number", 2, 2, ["number", "number"], "number", "pow(base, exponent)", "base to the power of exponent.", "pow(2, 10)"),
  fn("abs", "Number", 1, 1, ["number"], "number", "abs(number)", "Absolute value.", "abs(-3)"),
  fn("ceil", "Number", 1, 1, ["number"], "number", "ceil(number)", "Round up.", "ceil(4.2)"),
  fn("floor", "Number", 1, 1, ["number"], "number", "floor(number)", "Round down.", "floor(4.8)"),
  fn("round", "Number", 1, 2, ["number", "number"], "number", "round(number, places?)", "Round to the nearest whole number, or to some decimal places.", "round(3.14159, 2)"),
  fn("sqrt", "Number", 1, 1, ["number"], "number", "sqrt(number)", "Square root.", "sqrt(16)"),
  fn("cbrt", "Number", 1, 1, ["number"], "number", "cbrt(number)", "Cube root.", "cbrt(27)"),
  fn("exp", "Number", 1, 1, ["number"], "number", "exp(number)", "e to the power of the number.", "exp(1)"),
  fn("ln", "Number", 1, 1, ["number"], "number", "ln(number)", "Natural logarithm.", "ln(e())"),
  fn("log10", "Number", 1, 1, ["number"], "number", "log10(number)", "Base-10 logarithm.", "log10(1000)"),
  fn("log2", "Number", 1, 1, ["number"], "number", "log2(number)", "Base-2 logarithm.", "log2(8)"),
  fn("sign", "Number", 1, 1, ["number"], "number", "sign(number)", "1, -1 or 0 depending on the sign.", "sign(-4)"),
  fn("min", "Number", 1, 99, [], "number", "min(a, b, …)", "Smallest number (lists are included).", "min(prop(\"A\"), prop(\"B\"))"),
  fn("max", "Number", 1, 99, [], "number", "max(a, b, …)", "Largest number (lists are included).", "max(1, 5, 3)"),
  fn("sum", "Number", 1, 99, [], "number", "sum(a, b, …)", "Total of the numbers (lists are included).", "sum(prop(\"Hours\"))"),
  fn("mean", "Number", 1, 99, [], "number", "mean(a, b, …)", "Average of the numbers.", "mean(1, 2, 3)"),
  fn("median", "Number", 1, 99, [], "number", "median(a, b, …)", "Middle value of the numbers.", "median(1, 5, 3)"),
  fn("pi", "Number", 0, 0, [], "number", "pi()", "π", "pi() * 2"),
  fn("e", "Number", 0, 0, [], "number", "e()", "Euler's number.", "e()"),
  fn("now", "Date", 0, 0, [], "date", "now()", "The current date and time.", "dateBetween(prop(\"Due\"), now(), \"days\")"),
  fn("today", "Date", 0, 0, [], "date", "today()", "Today's date.", "prop(\"Due\") < today()"),
  fn("minute", "Date", 1, 1, ["date"], "number", "minute(date)", "Minute (0–59).", "minute(now())"),
  fn("hour", "Date", 1, 1, ["date"], "number", "hour(date)", "Hour (0–23).", "hour(now())"),
  fn("day", "Date", 1, 1, ["date"], "number", "day(date)", "Day of the week, 1 (Monday) to 7 (Sunday).", "day(today())"),
  fn("date", "Date", 1, 1, ["date"], "number", "date(date)", "Day of the month (1–31).", "date(today())"),
  fn("week", "Date", 1, 1, ["date"], "number", "week(date)", "ISO week number.", "week(today())"),
  fn("month", "Date", 1, 1, ["date"], "number", "month(date)", "Month (1–12).", "month(today())"),
  fn("year", "Date", 1, 1, ["date"], "number", "year(date)", "Year.", "year(today())"),
  fn("dateAdd", "Date", 3, 3, ["date", "number", "text"], "date", "dateAdd(date, amount, unit)", "Add time to a date. Units: \"minutes\", \"hours\", \"days\", \"weeks\", \"months\", \"quarters\", \"years\".", "dateAdd(prop(\"Start\"), 2, \"weeks\")"),
  fn("dateSubtract", "Date", 3, 3, ["date", "number", "text"], "date", "dateSubtract(date, amount, unit)", "Subtract time from a date.", "dateSubtract(prop(\"Due\"), 1, \"days\")"),
  fn("dateBetween", "Date", 3, 3, ["date", "date", "text"], "number", "dateBetween(a, b, unit)", "Time from b to a, in whole units.", "dateBetween(prop(\"Due\"), today(), \"days\")"),
  fn("dateRange", "Date", 2, 2, ["date", "date"], "date", "dateRange(start, end)", "A date range from two dates.", "dateRange(prop(\"Start\"), prop(\"End\"))"),
  fn("dateStart", "Date", 1, 1, ["date"], "date", "dateStart(date)", "Start of a date range.", "dateStart(prop(\"When\"))"),
  fn("dateEnd", "Date", 1, 1, ["date"], "date", "dateEnd(date)", "End of a date range (or the date itself).", "dateEnd(prop(\"When\"))"),
  fn("timestamp", "Date", 1, 1, ["date"], "number", "timestamp(date)", "Milliseconds since 1 January 1970.", "timestamp(now())"),
  fn("fromTimestamp", "Date", 1, 1, ["number"], "date", "fromTimestamp(ms)", "A date from milliseconds since 1970.", "fromTimestamp(0)"),
  fn("formatDate", "Date", 2, 2, ["date", "text"], "text", "formatDate(date, pattern)", "Date as text, e.g. \"YYYY-MM-DD\", \"MMM D\", \"dddd\", \"h:mm A\".", "formatDate(prop(\"Due\"), \"MMM D\")"),
  fn("parseDate", "Date", 1, 1, ["text"], "date", "parseDate(text)", "A date from text such as \"2026-03-01\".", "parseDate(\"2026-03-01\")"),
  fn("startOf", "Date", 2, 2, ["date", "text"], "date", "startOf(date, unit)", "Start of the day, week, month or year containing the date.", "startOf(today(), \"week\")"),
  fn("at", "List", 2, 2, ["list", "number"], "any", "at(list, index)", "Item at a position (0 is the first; -1 the last).", "prop(\"Tags\").at(0)"),
  fn("first", "List", 1, 1, ["list"], "any", "first(list)", "First item.", "prop(\"Tags\").first()"),
  fn("last", "List", 1, 1, ["list"], "any", "last(list)", "Last item.", "prop(\"Tags\").last()"),
  fn("slice", "List", 2, 3, ["list", "number", "number"], "list", "slice(list, start, end?)", "Part of a list.", "[1, 2, 3, 4].slice(1, 3)"),
  fn("concat", "List", 1, 99, [], "any", "concat(list, list, …)", "Lists joined into one list (or text joined together).", "concat([1], [2, 3])"),
  fn("sort", "List", 1, 1, ["list"], "list", "sort(list)", "List in ascending order.", "[3, 1, 2].sort()"),
  fn("reverse", "List", 1, 1, ["list"], "list", "reverse(list)", "List in reverse order.", "[1, 2, 3].reverse()"),
  fn("unique", "List", 1, 1, ["list"], "list", "unique(list)", "List without duplicates.", "[1, 1, 2].unique()"),
  fn("includes", "List", 2, 2, ["list", "any"], "boolean", "includes(list, value)", "True if the list contains the value.", "prop(\"Tags\").includes(\"Urgent\")"),
  fn("flat", "List", 1, 1, ["list"], "list", "flat(list)", "Flatten a list of lists by one level.", "[[1], [2, 3]].flat()"),
  fn("map", "List", 2, 2, ["list", "any"], "list", "map(list, expression)", "Apply an expression to each item (as current, with index).", "prop(\"Numbers\").map(current * 2)"),
  fn("filter", "List", 2, 2, ["list", "boolean"], "list", "filter(list, condition)", "Items for which the condition is true (item is current).", "prop(\"Scores\").filter(current > 50)"),
  fn("find", "List", 2, 2, ["list", "boolean"], "any", "find(list, condition)", "First item for which the condition is true.", "prop(\"Tasks\").find(current.prop(\"Done\"))"),
  fn("findIndex", "List", 2, 2, ["list", "boolean"], "number", "findIndex(list, condition)", "Position of the first matching item, or -1.", "[5, 8].findIndex(current > 6)"),
  fn("some", "List", 2, 2, ["list", "boolean"], "boolean", "some(list, condition)", "True if any item matches.", "prop(\"Tasks\").some(current.prop(\"Blocked\"))"),
  fn("every", "List", 2, 2, ["list", "boolean"], "boolean", "every(list, condition)", "True if every item matches.", "prop(\"Tasks\").every(current.prop(\"Done\"))"),
  fn("name", "People", 1, 1, [], "any", "name(person)", "A person's name.", "prop(\"Owner\").first().name()"),
];

const BY_NAME = new Map(FUNCTIONS.map((f) => [f.name, f]));

/** The built-in function of that exact name (letter case matters), or undefined. */
export function functionInfo(name: string): FunctionInfo | undefined {
  return BY_NAME.get(name);
}

/** The declared type of argument i (from 0) of a function: the last declared type repeats, none is any. */
export function argumentType(f: FunctionInfo, i: number): FormulaType {
  if (f.args.length === 0) return 'any';
  return f.args[Math.min(i, f.args.length - 1)] ?? 'any';
}

/** The argument count a message quotes: "2", "at least 1" or "1–3". */
export function countText(f: FunctionInfo): string {
  if (f.min === f.max) return String(f.min);
  if (f.max > 90) return `at least ${f.min}`;
  return `${f.min}–${f.max}`;
}
