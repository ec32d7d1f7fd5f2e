/* Presses and releases one key through KWin's fake-input protocol, as a keyboard would: the
 * compositor takes it like any key, global shortcuts included. For tests on a KWin of their own.
 * Usage: press_key KEYCODE (a Linux input code: 59 is F1, 60 is F2). Exit code 0 when KWin took
 * the requests, 1 when it offers no fake input (or too old a version), 2 for a wrong argument. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

#include "fake-input-client.h"

static struct org_kde_kwin_fake_input* fake_input;

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version) {
    (void)data;
    /* Keys came with version 4. */
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

int main(int argc, char** argv) {
    char* end = NULL;
    const long code = argc == 2 ? strtol(argv[1], &end, 10) : -1;
    if (argc != 2 || *end != '\0' || code <= 0 || code > 767) {
        fprintf(stderr, "usage: press_key KEYCODE\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "press_key: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "press_key: the compositor offers no fake input with keys\n");
        wl_display_disconnect(display);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "Zurvane tests", "presses a key");
    org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 1);
    org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 0);
    const int failed = wl_display_roundtrip(display) < 0;
    if (failed) fprintf(stderr, "press_key: the compositor hung up\n");
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return failed;
}
