/* Watches a window come on the screen and takes its first frame: the
 * pixels the X server shows the moment the window becomes viewable, before
 * the program can have answered its first expose. Later it takes the window
 * again, once it has settled, and compares the two.
 *
 *   first_frame_watch TITLE SETTLE_MS OUT_DIR
 *       waits for the first window whose name begins with TITLE to become
 *       viewable, writes its first frame (OUT_DIR/first.ppm), lets it settle
 *       SETTLE_MS, writes it again (OUT_DIR/settled.ppm), and prints one line:
 *         shown=N first=WxH settled=WxH differing=D box=X,Y,W,H gone=G
 *       N: how often such a window became viewable meanwhile; D: pixels that
 *       differ between the two frames, inside the box given; G: 1 when the
 *       window no longer existed at the end. Fails when no window came.
 *   first_frame_watch --compare A.ppm B.ppm
 *       prints the differing pixels of two frames as above.
 *
 * Built by the scripts that use it (cc first_frame_watch.c -lxcb). */
#include <xcb/xcb.h>

#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <poll.h>

typedef struct {
    int width, height;
    unsigned char* rgb; /* width * height * 3 */
} Frame;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int write_ppm(const char* path, const Frame* f) {
    FILE* out = fopen(path, "wb");
    if (!out) return 0;
    fprintf(out, "P6\n%d %d\n255\n", f->width, f->height);
    fwrite(f->rgb, 3, (size_t)f->width * f->height, out);
    return fclose(out) == 0;
}

static int read_ppm(const char* path, Frame* f) {
    FILE* in = fopen(path, "rb");
    int max = 0;
    if (!in) return 0;
    if (fscanf(in, "P6 %d %d %d", &f->width, &f->height, &max) != 3 || max != 255) {
        fclose(in);
        return 0;
    }
    fgetc(in);
    f->rgb = malloc((size_t)f->width * f->height * 3);
    const size_t n = fread(f->rgb, 3, (size_t)f->width * f->height, in);
    fclose(in);
    return n == (size_t)f->width * f->height;
}

/* The differing pixels and their bounding box; every pixel differs when the
 * sizes do. */
static void compare(const Frame* a, const Frame* b) {
    long differing = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    if (a->width != b->width || a->height != b->height) {
        const long big = (long)(a->width > b->width ? a->width : b->width) *
                         (a->height > b->height ? a->height : b->height);
        printf("first=%dx%d settled=%dx%d differing=%ld box=0,0,%d,%d\n", a->width, a->height, b->width,
               b->height, big, b->width, b->height);
        return;
    }
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const size_t i = ((size_t)y * a->width + x) * 3;
            if (memcmp(a->rgb + i, b->rgb + i, 3) == 0) continue;
            ++differing;
            if (x < x0) x0 = x;
            if (y < y0) y0 = y;
            if (x > x1) x1 = x;
            if (y > y1) y1 = y;
        }
    if (differing == 0) x0 = y0 = 0, x1 = y1 = -1;
    printf("first=%dx%d settled=%dx%d differing=%ld box=%d,%d,%d,%d", a->width, a->height, b->width, b->height,
           differing, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

static xcb_connection_t* connection;
static xcb_window_t root;

/* The window's name (WM_NAME), empty when it has none. */
static void window_name(xcb_window_t w, char* name, size_t size) {
    name[0] = 0;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    if (!r) return;
    int n = xcb_get_property_value_length(r);
    if ((size_t)n >= size) n = (int)size - 1;
    memcpy(name, xcb_get_property_value(r), (size_t)n);
    name[n] = 0;
    free(r);
}

static int exists(xcb_window_t w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), NULL);
    free(g);
    return g != NULL;
}

/* The window's pixels as the screen shows them (a 24-bit TrueColor screen). */
static int grab(xcb_window_t w, Frame* f) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), NULL);
    if (!g) return 0;
    f->width = g->width;
    f->height = g->height;
    free(g);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, (uint16_t)f->width, (uint16_t)f->height, ~0u),
        NULL);
    if (!image) return 0;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    const int stride = f->height > 0 ? length / f->height : 0;
    if (stride < f->width * 4) {
        free(image);
        return 0;
    }
    f->rgb = malloc((size_t)f->width * f->height * 3);
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x) {
            const uint8_t* p = data + (size_t)y * stride + (size_t)x * 4;
            unsigned char* q = f->rgb + ((size_t)y * f->width + x) * 3;
            /* BGRX on a little-endian server */
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    free(image);
    return 1;
}

#define MAX_WINDOWS 512
static xcb_window_t watched[MAX_WINDOWS];
static int watched_count;
static int was_viewable[MAX_WINDOWS];

static void watch(xcb_window_t w) {
    if (watched_count >= MAX_WINDOWS) return;
    for (int i = 0; i < watched_count; ++i)
        if (watched[i] == w) return;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, w, XCB_CW_EVENT_MASK, &mask);
    was_viewable[watched_count] = 0;
    watched[watched_count++] = w;
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "--compare") == 0) {
        Frame a, b;
        if (!read_ppm(argv[2], &a) || !read_ppm(argv[3], &b)) return 2;
        compare(&a, &b);
        printf("\n");
        return 0;
    }
    if (argc != 4) {
        fprintf(stderr, "usage: first_frame_watch TITLE SETTLE_MS OUT_DIR | --compare A.ppm B.ppm\n");
        return 2;
    }
    const char* title = argv[1];
    const double settle = atof(argv[2]);
    const char* dir = argv[3];
    connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    /* Windows there before the watch began. */
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), NULL);
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) watch(children[i]);
        free(tree);
    }
    xcb_flush(connection);

    xcb_window_t target = XCB_WINDOW_NONE;
    int shown = 0;
    double first_at = 0;
    Frame first = {0, 0, NULL};
    char path[4096];
    char name[512];
    for (;;) {
        if (target != XCB_WINDOW_NONE && now_ms() - first_at >= settle) break;
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) return 2;
            struct pollfd p = {xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&p, 1, 10);
            continue;
        }
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) watch(((xcb_create_notify_event_t*)event)->window);
        if (type == XCB_REPARENT_NOTIFY) watch(((xcb_reparent_notify_event_t*)event)->window);
        if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY || type == XCB_REPARENT_NOTIFY) {
            /* Any change of mapping may make a watched window viewable or
             * take it off the screen. */
            xcb_get_window_attributes_cookie_t cookies[MAX_WINDOWS];
            for (int i = 0; i < watched_count; ++i) cookies[i] = xcb_get_window_attributes(connection, watched[i]);
            for (int i = 0; i < watched_count; ++i) {
                xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(connection, cookies[i], NULL);
                const int v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
                free(r);
                if (v && !was_viewable[i]) {
                    window_name(watched[i], name, sizeof name);
                    if (strncmp(name, title, strlen(title)) == 0) {
                        Frame f = {0, 0, NULL};
                        const int grabbed = grab(watched[i], &f);
                        ++shown;
                        if (target == XCB_WINDOW_NONE && grabbed) {
                            target = watched[i];
                            first = f;
                            first_at = now_ms();
                            snprintf(path, sizeof path, "%s/first.ppm", dir);
                            write_ppm(path, &first);
                        } else {
                            snprintf(path, sizeof path, "%s/shown%d.ppm", dir, shown);
                            if (grabbed) write_ppm(path, &f);
                            free(f.rgb);
                        }
                    }
                }
                was_viewable[i] = v;
            }
        }
        free(event);
    }
    Frame settled = {0, 0, NULL};
    const int gone = !exists(target) || !grab(target, &settled);
    printf("shown=%d ", shown);
    if (gone) {
        printf("first=%dx%d settled=none differing=-1 box=0,0,0,0 gone=1\n", first.width, first.height);
        return 0;
    }
    snprintf(path, sizeof path, "%s/settled.ppm", dir);
    write_ppm(path, &settled);
    compare(&first, &settled);
    printf(" gone=0\n");
    return 0;
}
