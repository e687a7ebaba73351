#include "Debug.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "tarn.h"

namespace {

constexpr int stack_cells = 32;

int debug_level = WR_LOG_INITIAL;
int debug_stack[stack_cells];
int debug_top = stack_cells - 1;  // the cell the next push fills; pushes go down
FILE* debug_file = nullptr;
int debug_file_open = 0;

// Writes one conversion of a format (from its '%' to its conversion letter)
// with the next argument. Text arguments that are null print as "(null)"
// here rather than trusting the C library with them.
const char* write_conversion(FILE* out, const char* spec, va_list* args) {
  const char* p = spec + 1;
  p += strspn(p, "-+ #0");
  p += strspn(p, "0123456789");
  if (*p == '.') p += 1 + strspn(p + 1, "0123456789");
  char length = 0;  // 0 for int, 'l' long, 'L' long long, 'j' intmax_t, 'z' size_t
  if (*p == 'l' && p[1] == 'l') {
    length = 'L';
    p += 2;
  } else if (*p == 'l' || *p == 'j' || *p == 'z') {
    length = *p++;
  }
  char conversion[32];
  const size_t n = static_cast<size_t>(p - spec) + 1;
  if (*p == '\0' || n >= sizeof conversion) {
    fputs(spec, out);  // not a conversion we know: keep the text as it is
    return spec + strlen(spec);
  }
  memcpy(conversion, spec, n);
  conversion[n] = '\0';
  switch (*p) {
    case 'd':
    case 'i':
      switch (length) {
        case 'l': fprintf(out, conversion, va_arg(*args, long)); break;
        case 'L': fprintf(out, conversion, va_arg(*args, long long)); break;
        case 'j': fprintf(out, conversion, va_arg(*args, intmax_t)); break;
        case 'z': fprintf(out, conversion, va_arg(*args, ptrdiff_t)); break;
        default: fprintf(out, conversion, va_arg(*args, int)); break;
      }
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      switch (length) {
        case 'l': fprintf(out, conversion, va_arg(*args, unsigned long)); break;
        case 'L': fprintf(out, conversion, va_arg(*args, unsigned long long)); break;
        case 'j': fprintf(out, conversion, va_arg(*args, uintmax_t)); break;
        case 'z': fprintf(out, conversion, va_arg(*args, size_t)); break;
        default: fprintf(out, conversion, va_arg(*args, unsigned)); break;
      }
      break;
    case 'c': fprintf(out, conversion, va_arg(*args, int)); break;
    case 'p': fprintf(out, conversion, va_arg(*args, void*)); break;
    case 's': {
      const char* text = va_arg(*args, const char*);
      fprintf(out, conversion, text != nullptr ? text : "(null)");
      break;
    }
    case '%': fputc('%', out); break;
    default: fwrite(spec, 1, n, out); break;
  }
  return p + 1;
}

void write_message(FILE* out, const char* format, va_list* args) {
  const char* p = format;
  while (*p != '\0') {
    const size_t literal = strcspn(p, "%");
    fwrite(p, 1, literal, out);
    p += literal;
    if (*p == '%') p = write_conversion(out, p, args);
  }
}

}  // namespace

extern "C" {

int __wr_open_debug_file(void) {
  if (debug_file_open == 1) return 0;
  debug_file = fopen("debug.txt", "w");
  if (debug_file == nullptr) return 1;
  fputs("TARN " TARN_VERSION " " __FILE__ " compiled " __DATE__ " " __TIME__ "\n", debug_file);
  debug_file_open = 1;
  return 0;
}

void __wr_debug(int level, const char* format, ...) {
  if (level > debug_level) return;
  if (__wr_open_debug_file() != 0) return;
  va_list args;
  va_start(args, format);
  write_message(debug_file, format, &args);
  va_end(args);
  fflush(debug_file);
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

}  // extern "C"
