/* The file the log writes: opened without waiting, and written one whole
   message at a time or not at all. */
#ifndef TARN_LOG_FILE_H
#define TARN_LOG_FILE_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opens path (UTF-8) for writing, made anew if it is a file; null when it
   cannot be opened without waiting (a fifo with no reader) or at all (a name
   that is not UTF-8 on Windows, too long, a directory, not allowed). The
   stream is written only by __wr_log_file_write and closed with fclose. */
FILE* __wr_log_file_open(const char* path);
/* Writes the size bytes of text: 1 when all of them went, 0 when the file
   took less (full, a full pipe, a pipe with no reader); never waits and never
   raises a signal. */
int __wr_log_file_write(FILE* file, const char* text, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* TARN_LOG_FILE_H */
