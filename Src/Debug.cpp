#include "Debug.h"

#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <new>
#include <string>
#include <type_traits>

#include "LogFile.h"
#include "tarn.h"

namespace {

constexpr int stack_cells = 32;

int debug_level = WR_LOG_INITIAL;
int debug_stack[stack_cells];
int debug_top = stack_cells - 1;  // the cell the next push fills; pushes go down
FILE* debug_file = nullptr;
int debug_file_open = 0;
bool debug_nowhere = false;  // the program sent the log nowhere
uint64_t debug_lost = 0;     // messages that passed the level test but were not written whole
constexpr char default_path[] = "debug.txt";
constexpr char banner[] = "TARN " TARN_VERSION " " __FILE__ " compiled " __DATE__ " " __TIME__ "\n";
// A thread's quiet calls under way: its own, so that a call that waits keeps
// its quiet from other threads' lines and their level changes.
thread_local int quiet_calls = 0;

struct Conversion;

// Reads a conversion's argument as its type and writes it.
using Writer = void (*)(std::string& out, const Conversion& conversion, va_list* args);

// One conversion read from the format. Its text goes to the C library: "%",
// its flags, "*.*", its length modifier and its letter. Width and precision
// go as arguments, so that every conversion is written with the same call; a
// width of 0 and a negative precision are what the library takes for none
// given. With neither, the conversion goes without them (bare_text, no
// "*.*"): one C library (mingw-w64's) pads a pointer with zeros only then.
struct Conversion {
  char text[16];
  char bare_text[16];
  int width;
  int precision;
  bool width_argument;      // '*': the width comes first among the arguments
  bool precision_argument;  // '*': the precision comes next
  Writer writer;            // null when the text is not a conversion
  const char* end;          // past the letter
};

// Appends what snprintf writes for the format and its arguments.
template <typename... Args>
void append_formatted(std::string& out, const char* format, Args... args) {
  const int size = snprintf(nullptr, 0, format, args...);
  if (size <= 0) return;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(size) + 1);  // snprintf ends with a NUL
  snprintf(&out[at], static_cast<size_t>(size) + 1, format, args...);
  out.resize(at + static_cast<size_t>(size));
}

template <typename T>
void write_converted(std::string& out, const Conversion& conversion, T value) {
  if (conversion.width == 0 && conversion.precision < 0) {
    append_formatted(out, conversion.bare_text, value);
  } else {
    append_formatted(out, conversion.text, conversion.width, conversion.precision, value);
  }
}

template <typename T>
void write_value(std::string& out, const Conversion& conversion, va_list* args) {
  write_converted(out, conversion, va_arg(*args, T));
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The letters that follow a backslash in an escape.
bool is_escape_letter(char c) { return c != '\0' && strchr("\\nrtx", c) != nullptr; }

// A text from outside (a title) can neither end a line nor steer a terminal,
// and a reader can get it back. A text is written as it is unless it holds a
// control character, or a backslash before \, n, r, t or x, which would read
// as an escape; then every backslash and control character of it is escaped:
// \\, \n, \r, \t, else \xHH. Read back, a backslash before one of those
// letters starts an escape and any other stands for itself.
bool needs_escapes(const char* text) {
  for (const char* p = text; *p != '\0'; p++) {
    if (is_control(static_cast<unsigned char>(*p)) || (*p == '\\' && is_escape_letter(p[1]))) {
      return true;
    }
  }
  return false;
}

std::string escaped(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; p++) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\\') {
      out += "\\\\";
    } else if (!is_control(c)) {
      out += *p;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      constexpr char digits[] = "0123456789abcdef";
      out += {'\\', 'x', digits[c >> 4], digits[c & 0xF]};
    }
  }
  return out;
}

// A null text is written as the text "(null)" would be, under its width and
// precision: C libraries differ in what they do with a null. A narrow text is
// escaped first where it needs it, so that one line is one message.
template <typename Char>
void write_text(std::string& out, const Conversion& conversion, va_list* args) {
  static constexpr Char null_text[] = {'(', 'n', 'u', 'l', 'l', ')', '\0'};
  const Char* text = va_arg(*args, const Char*);
  if (text == nullptr) text = null_text;
  if constexpr (std::is_same_v<Char, char>) {
    if (needs_escapes(text)) {
      write_converted(out, conversion, escaped(text).c_str());
      return;
    }
  }
  write_converted(out, conversion, text);
}

// %n stores nothing: the log has no count to give, so its pointer is only read.
template <typename T>
void skip_count(std::string&, const Conversion&, va_list* args) {
  static_cast<void>(va_arg(*args, T*));
}

void write_percent(std::string& out, const Conversion&, va_list*) { out += '%'; }

// wint_t as it arrives through "...", promoted where it is narrower than int.
using passed_wint = decltype(+wint_t{});
using signed_size = std::make_signed_t<size_t>;
using unsigned_ptrdiff = std::make_unsigned_t<ptrdiff_t>;

// The writer of each kind of conversion under each length modifier, as the C
// standard defines them; a null writer means the pair is not a conversion.
struct Length {
  const char* modifier;
  Writer signed_integer = nullptr;    // d i
  Writer unsigned_integer = nullptr;  // o u x X
  Writer count = nullptr;             // n
  Writer floating = nullptr;          // f F e E g G a A
  Writer character = nullptr;         // c
  Writer text = nullptr;              // s
  Writer pointer = nullptr;           // p
  Writer percent = nullptr;           // %
};

// The first modifier that the format starts with is taken: "hh" comes before
// "h", "ll" before "l", and none ("") last. Under hh and h the argument
// arrives as an int, which the C library narrows itself.
constexpr Length lengths[] = {
    {.modifier = "hh",
     .signed_integer = write_value<int>,
     .unsigned_integer = write_value<unsigned>,
     .count = skip_count<signed char>},
    {.modifier = "h",
     .signed_integer = write_value<int>,
     .unsigned_integer = write_value<unsigned>,
     .count = skip_count<short>},
    {.modifier = "ll",
     .signed_integer = write_value<long long>,
     .unsigned_integer = write_value<unsigned long long>,
     .count = skip_count<long long>},
    {.modifier = "l",
     .signed_integer = write_value<long>,
     .unsigned_integer = write_value<unsigned long>,
     .count = skip_count<long>,
     .floating = write_value<double>,
     .character = write_value<passed_wint>,
     .text = write_text<wchar_t>},
    {.modifier = "j",
     .signed_integer = write_value<intmax_t>,
     .unsigned_integer = write_value<uintmax_t>,
     .count = skip_count<intmax_t>},
    {.modifier = "z",
     .signed_integer = write_value<signed_size>,
     .unsigned_integer = write_value<size_t>,
     .count = skip_count<signed_size>},
    {.modifier = "t",
     .signed_integer = write_value<ptrdiff_t>,
     .unsigned_integer = write_value<unsigned_ptrdiff>,
     .count = skip_count<ptrdiff_t>},
    {.modifier = "L", .floating = write_value<long double>},
    {.modifier = "",
     .signed_integer = write_value<int>,
     .unsigned_integer = write_value<unsigned>,
     .count = skip_count<int>,
     .floating = write_value<double>,
     .character = write_value<int>,
     .text = write_text<char>,
     .pointer = write_value<void*>,
     .percent = write_percent},
};

Writer writer_of(const Length& length, char letter) {
  switch (letter) {
    case 'd':
    case 'i': return length.signed_integer;
    case 'o':
    case 'u':
    case 'x':
    case 'X': return length.unsigned_integer;
    case 'n': return length.count;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return length.floating;
    case 'c': return length.character;
    case 's': return length.text;
    case 'p': return length.pointer;
    case '%': return length.percent;
    default: return nullptr;
  }
}

// Reads the decimal digits at p, none being 0; false when they do not fit in
// an int, which the C library would refuse too.
bool read_number(const char*& p, int& number) {
  const size_t digits = strspn(p, "0123456789");
  number = 0;
  if (digits == 0) return true;
  const std::from_chars_result result = std::from_chars(p, p + digits, number);
  p = result.ptr;
  return result.ec == std::errc{};
}

// Reads a width or a precision: '*' takes it from the arguments, digits give
// it at once.
bool read_field(const char*& p, int& number, bool& from_argument) {
  from_argument = *p == '*';
  if (!from_argument) return read_number(p, number);
  p += 1;
  return true;
}

// Reads the conversion that starts at spec (its '%').
Conversion read_conversion(const char* spec) {
  constexpr char flag_letters[] = "-+ #0";
  Conversion conversion = {};
  conversion.text[0] = '%';
  conversion.precision = -1;
  // Each flag once, so that the text fits however often the format repeats one.
  const char* p = spec + 1;
  const size_t flags = strspn(p, flag_letters);
  char* text = conversion.text + 1;
  for (const char* flag = flag_letters; *flag != '\0'; flag++) {
    if (memchr(p, *flag, flags) != nullptr) *text++ = *flag;
  }
  p += flags;

  if (!read_field(p, conversion.width, conversion.width_argument)) return conversion;
  if (*p == '.') {
    p += 1;
    if (!read_field(p, conversion.precision, conversion.precision_argument)) return conversion;
  }
  const Length* length = lengths;
  while (strncmp(p, length->modifier, strlen(length->modifier)) != 0) length++;
  p += strlen(length->modifier);
  conversion.writer = writer_of(*length, *p);
  if (conversion.writer == nullptr) return conversion;

  strcpy(conversion.bare_text, conversion.text);
  strcat(conversion.text, "*.*");
  for (char* text_of_call : {conversion.text, conversion.bare_text}) {
    strcat(text_of_call, length->modifier);
    strncat(text_of_call, p, 1);
  }
  conversion.end = p + 1;
  return conversion;
}

// Writes the conversion that starts at spec (its '%') with its arguments and
// returns where the format goes on. What is not a conversion reads no
// argument: its '%' is written and the rest follows as plain text.
const char* write_conversion(std::string& out, const char* spec, va_list* args) {
  Conversion conversion = read_conversion(spec);
  if (conversion.writer == nullptr) {
    out += '%';
    return spec + 1;
  }
  if (conversion.width_argument) conversion.width = va_arg(*args, int);
  if (conversion.precision_argument) conversion.precision = va_arg(*args, int);
  conversion.writer(out, conversion, args);
  return conversion.end;
}

void write_message(std::string& out, const char* format, va_list* args) {
  const char* p = format;
  while (*p != '\0') {
    const size_t literal = strcspn(p, "%");
    out.append(p, literal);
    p += literal;
    if (*p == '%') p = write_conversion(out, p, args);
  }
}

bool write_banner(FILE* file) { return __wr_log_file_write(file, banner, sizeof banner - 1) == 1; }

// The message is formatted whole before it goes, so that a file that takes
// only part of it shows as a message lost.
bool write_line(const char* format, va_list* args) noexcept {
  try {
    std::string line;
    write_message(line, format, args);
    return __wr_log_file_write(debug_file, line.data(), line.size()) == 1;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void close_log() {
  if (debug_file_open == 1) fclose(debug_file);
  debug_file = nullptr;
  debug_file_open = 0;
}

}  // namespace

extern "C" {

int __wr_open_debug_file(void) {
  if (debug_file_open == 1) return 0;
  if (debug_nowhere) return 1;
  debug_file = __wr_log_file_open(default_path);
  if (debug_file == nullptr) return 1;
  write_banner(debug_file);  // its loss is ignored, as that of every write
  debug_file_open = 1;
  return 0;
}

void __wr_debug(int level, const char* format, ...) {
  if (level > debug_level || (quiet_calls > 0 && level > WR_LOG_ASSERT)) return;
  if (__wr_open_debug_file() != 0) {
    if (!debug_nowhere) debug_lost += 1;
    return;
  }
  va_list args;
  va_start(args, format);
  const bool written = write_line(format, &args);
  va_end(args);
  if (!written) debug_lost += 1;
}

// The banner is the proof that the file takes what the log writes.
int __wr_debug_to(const char* path) {
  FILE* file = nullptr;
  if (path != nullptr) {
    file = __wr_log_file_open(path);
    if (file == nullptr) return -1;
    if (!write_banner(file)) {
      fclose(file);
      return -1;
    }
  }
  close_log();
  debug_file = file;
  debug_file_open = file != nullptr ? 1 : 0;
  debug_nowhere = path == nullptr;
  debug_lost = 0;
  return 0;
}

uint64_t __wr_debug_lost(void) { return debug_lost; }

int __wr_debug_level(void) { return debug_level; }

void __wr_debug_restart(void) {
  close_log();
  debug_nowhere = false;
  debug_lost = 0;
  debug_level = WR_LOG_INITIAL;
  debug_top = stack_cells - 1;
}

void __wr_set_debug_level(int level) { debug_level = level; }

void __wr_push_debug_level(void) {
  if (debug_top < 0) return;
  debug_stack[debug_top] = debug_level;
  debug_top -= 1;
}

void __wr_pop_debug_level(void) {
  if (debug_top >= stack_cells - 1) return;
  debug_top += 1;
  debug_level = debug_stack[debug_top];
}

void __wr_quiet_begin(void) { quiet_calls++; }

void __wr_quiet_end(void) { quiet_calls--; }

}  // extern "C"
