/* The floor for bench/pcx_codecs.py: a naive one-bit PCX reader and writer in
 * plain C with the file I/O ours does. The read opens the file with stdio and
 * decodes byte by byte with getc; the write creates a temporary file in the
 * target's folder, encodes each line with putc, flushes and syncs it and renames
 * it over the target.
 *
 *     pcx_floor PICTURE.PCX COPY.PCX SECONDS
 *
 * prints {"read": s, "write": s}: seconds a call, each over at least SECONDS. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

struct picture {
    int width, height, line_bytes;
    unsigned char *bits; /* height lines of line_bytes, leftmost pixel in bit 7 */
};

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int read_pcx(const char *path, struct picture *p) {
    FILE *f = fopen(path, "rb");
    unsigned char h[128];
    if (f == NULL) return -1;
    if (fread(h, 1, sizeof h, f) != sizeof h || h[0] != 10 || h[3] != 1 || h[65] != 1) {
        fclose(f);
        return -1;
    }
    p->width = (h[8] | h[9] << 8) - (h[4] | h[5] << 8) + 1;
    p->height = (h[10] | h[11] << 8) - (h[6] | h[7] << 8) + 1;
    p->line_bytes = h[66] | h[67] << 8;
    p->bits = malloc((size_t)p->line_bytes * p->height);
    if (p->bits == NULL) {
        fclose(f);
        return -1;
    }
    size_t at = 0, end = (size_t)p->line_bytes * p->height;
    while (at < end) {
        int c = getc(f), count = 1;
        if (c == EOF) break;
        if ((c & 0xc0) == 0xc0) {
            count = c & 0x3f;
            c = getc(f);
            if (c == EOF) break;
        }
        while (count-- > 0 && at < end) p->bits[at++] = (unsigned char)c;
    }
    fclose(f);
    return at == end ? 0 : -1;
}

static int write_pcx(const char *path, const struct picture *p) {
    char temporary[4096];
    const char *slash = strrchr(path, '/');
    int n = slash ? (int)(slash - path + 1) : 0;
    if (snprintf(temporary, sizeof temporary, "%.*sXXXXXX", n, path) >= (int)sizeof temporary) return -1;
    int fd = mkstemp(temporary);
    if (fd < 0) return -1;
    FILE *f = fdopen(fd, "wb");
    if (f == NULL) {
        close(fd);
        unlink(temporary);
        return -1;
    }
    unsigned char h[128] = {10, 5, 1, 1};
    h[8] = (unsigned char)(p->width - 1), h[9] = (unsigned char)((p->width - 1) >> 8);
    h[10] = (unsigned char)(p->height - 1), h[11] = (unsigned char)((p->height - 1) >> 8);
    h[65] = 1, h[66] = (unsigned char)p->line_bytes, h[67] = (unsigned char)(p->line_bytes >> 8), h[68] = 1;
    fwrite(h, 1, sizeof h, f);
    for (int y = 0; y < p->height; ++y) {
        const unsigned char *line = p->bits + (size_t)y * p->line_bytes;
        for (int x = 0; x < p->line_bytes;) {
            int run = 1;
            while (x + run < p->line_bytes && run < 63 && line[x + run] == line[x]) ++run;
            if (run > 1 || (line[x] & 0xc0) == 0xc0) putc(0xc0 | run, f);
            putc(line[x], f);
            x += run;
        }
    }
    int failed = fflush(f) != 0 || ferror(f) || fsync(fileno(f)) != 0;
    failed |= fclose(f) != 0;
    if (failed || rename(temporary, path) != 0) {
        unlink(temporary);
        return -1;
    }
    return 0;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fputs("usage: pcx_floor PICTURE.PCX COPY.PCX SECONDS\n", stderr);
        return 2;
    }
    const double seconds = atof(argv[3]);
    struct picture p;
    if (read_pcx(argv[1], &p) != 0) {
        fprintf(stderr, "pcx_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    double times[2];
    for (int op = 0; op < 2; ++op) {
        long calls = 0;
        const double start = now();
        double elapsed = 0;
        do {
            int failed;
            if (op == 0) {
                struct picture q;
                failed = read_pcx(argv[1], &q);
                if (!failed) free(q.bits);
            } else {
                failed = write_pcx(argv[2], &p);
            }
            if (failed) {
                fprintf(stderr, "pcx_floor: %s failed\n", op == 0 ? "read" : "write");
                return 1;
            }
            ++calls;
            elapsed = now() - start;
        } while (elapsed < seconds || calls < 5);
        times[op] = elapsed / (double)calls;
    }
    free(p.bits);
    printf("{\"read\": %.9f, \"write\": %.9f}\n", times[0], times[1]);
    return 0;
}
