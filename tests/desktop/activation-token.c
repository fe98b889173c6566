/* Asks the Wayland compositor for an activation token and prints it, as a launcher does for a program it
 * starts: the token is what lets that program's window take the focus on a Wayland desktop. */
#include "xdg-activation-v1-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

/* The callbacks fill these globals, and main reads them between dispatches. */
static struct xdg_activation_v1* activation;
static char token[512];
static int received;

static void announce(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version)
{
    (void)data;
    (void)version;
    /* Version 1 is bound whatever version the compositor announces. */
    if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

static void withdraw(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static void receive(void* data, struct xdg_activation_token_v1* request, const char* value)
{
    (void)data;
    (void)request;
    /* A token longer than 511 bytes is cut off, and the buffer always ends with a terminating
       zero. */
    snprintf(token, sizeof token, "%s", value);
    received = 1;
}

static const struct wl_registry_listener registryListener = {announce, withdraw};
static const struct xdg_activation_token_v1_listener tokenListener = {receive};

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("activation-token: no Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    /* The roundtrip returns only after the compositor has announced its globals, so activation is
       settled by the next line. */
    wl_display_roundtrip(display);
    if (!activation) {
        fputs("activation-token: the compositor offers no xdg_activation_v1\n", stderr);
        return 1;
    }
    struct xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, NULL);
    /* Committing sends the request. The token comes back later as an event handled by receive(). */
    xdg_activation_token_v1_commit(request);
    /* Dispatching continues until the token arrives or the connection fails, which
       wl_display_dispatch reports as -1. */
    while (!received && wl_display_dispatch(display) != -1) {
    }
    wl_display_disconnect(display);
    if (!received) {
        fputs("activation-token: the compositor gave no token\n", stderr);
        return 1;
    }
    /* puts adds the newline that ends the token. */
    puts(token);
    return 0;
}
