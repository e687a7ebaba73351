/* The error state: the last error code and its constant text, each
   thread's own. */
#ifndef TARN_ERROR_H
#define TARN_ERROR_H

#ifdef __cplusplus
extern "C" {
#endif

/* Stores the text pointer (never copied; it must live for the whole run). */
void __wr_text(const char* text);
/* Stores the code; code 0 also clears the text. */
void __wr_error(int code);
/* Reports a failed allocation or a size too large: the text, then the code
   WR_ERROR_NO_MEMORY. */
void __wr_error_no_memory(void);

/* The code and text now, read without a log line (wrError writes one). */
int __wr_error_code(void);
const char* __wr_error_text(void);
/* The text that goes with WR_ERROR_NO_MEMORY. */
extern const char wr_text_no_memory[];

#ifdef __cplusplus
}
#endif

#endif /* TARN_ERROR_H */
