/* A clipboard program on the Wayland desktop that misbehaves on purpose, through wlr data control
 * as the tool itself uses it. One mode per run:
 *
 *   types COUNT LENGTH  takes the clipboard with a short text and COUNT more MIME types of LENGTH
 *                       bytes each, which nobody needs
 *   unread COUNT        asks COUNT times for the clipboard's text and never reads any of it
 *   die BYTES           takes the clipboard with a text; a paste gets BYTES bytes of it, then the
 *                       program exits mid-way
 *   flip MILLISECONDS   switches the clipboard between a text and a picture at that interval;
 *                       when another program takes the clipboard meanwhile, reads its text and
 *                       prints "other N" with the number of bytes it got
 *
 * Prints "ready" once it holds the clipboard (for unread: once every request is sent) and then
 * runs until it is killed (die: until a paste is served). */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-data-control-client.h"

static const char text_type[] = "text/plain;charset=utf-8";
/* Listed by our own selections, so that we know them when the compositor announces them. */
static const char own_marker[] = "application/x-hostile-data-control";
static const char served_text[] = "hostile text\n";
static const unsigned char picture[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

static struct wl_display* display;
static struct wl_seat* seat;
static struct zwlr_data_control_manager_v1* manager;
static struct zwlr_data_control_device_v1* device;
static struct zwlr_data_control_offer_v1* selection;
static int selection_is_ours;
static int selection_read; /* another program's selection, read already */

static const char* mode;
static long count, length;

static void fail(const char* what) {
    fprintf(stderr, "hostile_data_control: %s\n", what);
    exit(1);
}

static void ready(void) {
    puts("ready");
    fflush(stdout);
}

static void write_all(int fd, const void* data, size_t size) {
    const char* p = data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; /* the reader went away */
        p += n;
        size -= (size_t)n;
    }
}

/* ---- the registry ---- */

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

/* ---- the selection as offered to us (unread mode) ---- */

/* Offers carry a flag as user data: 1 if the offer lists our marker. */
static void on_offer_type(void* data, struct zwlr_data_control_offer_v1* offer, const char* type) {
    (void)data;
    if (strcmp(type, own_marker) == 0) zwlr_data_control_offer_v1_set_user_data(offer, (void*)1);
}
static const struct zwlr_data_control_offer_v1_listener offer_listener = {on_offer_type};

static void on_data_offer(void* data, struct zwlr_data_control_device_v1* device_,
                          struct zwlr_data_control_offer_v1* offer) {
    (void)data;
    (void)device_;
    zwlr_data_control_offer_v1_add_listener(offer, &offer_listener, NULL);
}

static void on_selection(void* data, struct zwlr_data_control_device_v1* device_,
                         struct zwlr_data_control_offer_v1* offer) {
    (void)data;
    (void)device_;
    if (selection != NULL) zwlr_data_control_offer_v1_destroy(selection);
    selection = offer;
    selection_is_ours = offer != NULL && zwlr_data_control_offer_v1_get_user_data(offer) != NULL;
    selection_read = 0;
}
static void on_finished(void* data, struct zwlr_data_control_device_v1* device_) {
    (void)data;
    (void)device_;
    fail("the compositor finished our data device");
}
static const struct zwlr_data_control_device_v1_listener device_listener = {
    on_data_offer, on_selection, on_finished};

/* ---- our own selections ---- */

enum content { TEXT, PICTURE };

static void on_send(void* data, struct zwlr_data_control_source_v1* source, const char* type,
                    int fd) {
    (void)source;
    (void)type;
    if (strcmp(mode, "die") == 0) {
        /* Lines of text, cut off after BYTES bytes by the end of the program. */
        char line[32];
        long sent = 0;
        for (long i = 0; sent < count; ++i) {
            int n = snprintf(line, sizeof line, "line %ld\n", i);
            if (sent + n > count) n = (int)(count - sent);
            write_all(fd, line, (size_t)n);
            sent += n;
        }
        _exit(0);
    }
    if ((enum content)(long)data == PICTURE)
        write_all(fd, picture, sizeof picture);
    else
        write_all(fd, served_text, sizeof served_text - 1);
    close(fd);
}
static void on_cancelled(void* data, struct zwlr_data_control_source_v1* source) {
    (void)data;
    zwlr_data_control_source_v1_destroy(source);
}
static const struct zwlr_data_control_source_v1_listener source_listener = {on_send, on_cancelled};

/* Sends what is queued, waiting while the compositor's side of the socket is full: libwayland
 * gives up on a request that does not fit in its buffer. */
static void flush_all(void) {
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) fail("the compositor dropped us");
        struct pollfd watched = {wl_display_get_fd(display), POLLOUT, 0};
        poll(&watched, 1, 1000);
    }
}

static void take_clipboard(enum content content, long extra_types, long type_length) {
    struct zwlr_data_control_source_v1* source =
        zwlr_data_control_manager_v1_create_data_source(manager);
    zwlr_data_control_source_v1_add_listener(source, &source_listener, (void*)(long)content);
    if (content == PICTURE) {
        zwlr_data_control_source_v1_offer(source, "image/png");
    } else {
        zwlr_data_control_source_v1_offer(source, text_type);
        zwlr_data_control_source_v1_offer(source, "text/plain");
    }
    zwlr_data_control_source_v1_offer(source, own_marker);
    char* type = malloc((size_t)type_length + 1);
    if (type == NULL) fail("out of memory");
    for (long i = 0; i < extra_types; ++i) {
        /* Distinct names: "application/x-junk-N" padded with letters to LENGTH bytes. */
        int n = snprintf(type, (size_t)type_length + 1, "application/x-junk-%ld-", i);
        if (n < type_length) memset(type + n, 'a', (size_t)(type_length - n));
        type[type_length] = '\0';
        zwlr_data_control_source_v1_offer(source, type);
        flush_all();
    }
    free(type);
    zwlr_data_control_device_v1_set_selection(device, source);
}

static long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* Dispatches events, waiting at most timeout_ms for them. */
static void dispatch(int timeout_ms) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    struct pollfd watched = {wl_display_get_fd(display), POLLIN, 0};
    if (poll(&watched, 1, timeout_ms) > 0) {
        if (wl_display_read_events(display) < 0) fail("the compositor dropped us");
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) fail("the compositor dropped us");
}

/* Reads the text of the selection another program has taken, before our next flip replaces it,
 * and prints its size. Only a selection that is still current is read: an offer replaced already
 * would give nothing, which would look like an empty text. */
static void read_other_programs_text(void) {
    wl_display_roundtrip(display);
    if (selection == NULL || selection_is_ours || selection_read) return;
    selection_read = 1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) fail("no pipe");
    zwlr_data_control_offer_v1_receive(selection, text_type, ends[1]);
    close(ends[1]);
    wl_display_flush(display);
    long size = 0;
    char buffer[4096];
    for (;;) {
        struct pollfd watched = {ends[0], POLLIN, 0};
        if (poll(&watched, 1, 2000) <= 0) break;
        ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n <= 0) break;
        size += n;
    }
    close(ends[0]);
    printf("other %ld\n", size);
    fflush(stdout);
}

static void ask_without_reading(long times) {
    /* Every pipe's read end stays open here; allow more of them than the usual desktop limit. */
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    while (selection == NULL) dispatch(1000);
    for (long i = 0; i < times; ++i) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) fail("no more pipes");
        zwlr_data_control_offer_v1_receive(selection, text_type, ends[1]);
        close(ends[1]); /* libwayland sends a copy */
        flush_all();
    }
    wl_display_roundtrip(display);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr,
                "usage: hostile_data_control types COUNT LENGTH | unread COUNT | die BYTES | "
                "flip MILLISECONDS\n");
        return 2;
    }
    mode = argv[1];
    count = strtol(argv[2], NULL, 10);
    length = argc > 3 ? strtol(argv[3], NULL, 10) : 0;
    signal(SIGPIPE, SIG_IGN);

    display = wl_display_connect(NULL);
    if (display == NULL) fail("no compositor on WAYLAND_DISPLAY");
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (seat == NULL || manager == NULL) fail("the compositor offers no data control");
    device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_device_v1_add_listener(device, &device_listener, NULL);
    wl_display_roundtrip(display);

    if (strcmp(mode, "types") == 0) {
        take_clipboard(TEXT, count, length);
    } else if (strcmp(mode, "unread") == 0) {
        ask_without_reading(count);
    } else if (strcmp(mode, "die") == 0) {
        take_clipboard(TEXT, 0, 0);
    } else if (strcmp(mode, "flip") == 0) {
        take_clipboard(TEXT, 0, 0);
    } else {
        fail("unknown mode");
    }
    wl_display_roundtrip(display);
    ready();

    enum content showing = TEXT;
    long next_flip = now_ms() + count;
    for (;;) {
        if (strcmp(mode, "flip") != 0) {
            dispatch(-1);
            continue;
        }
        long left = next_flip - now_ms();
        dispatch(left > 0 ? (int)left : 0);
        if (selection != NULL && !selection_is_ours && !selection_read) read_other_programs_text();
        if (now_ms() >= next_flip) {
            showing = showing == TEXT ? PICTURE : TEXT;
            take_clipboard(showing, 0, 0);
            next_flip = now_ms() + count;
        }
    }
}
