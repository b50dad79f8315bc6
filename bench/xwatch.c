/* Prints, for each top-level window that is mapped or reparented on the X display, one line:
 * "<CLOCK_MONOTONIC nanoseconds> <map|reparent> <window id> <WM_CLASS instance>". The benchmark reads
 * it to time how long HaltBox takes to show its window and dock its tray icon. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <time.h>

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void print_event(Display* dpy, const char* kind, Window w)
{
    XClassHint hint = {0, 0};
    const char* instance = "?";
    if (XGetClassHint(dpy, w, &hint) && hint.res_name)
        instance = hint.res_name;
    printf("%lld %s 0x%lx %s\n", now_ns(), kind, (unsigned long)w, instance);
    fflush(stdout);
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
}

/* A window may be gone by the time its class is asked for (a short-lived window, a busy machine):
 * that error is no reason to stop watching. */
static int ignore_error(Display* dpy, XErrorEvent* err)
{
    (void)dpy;
    (void)err;
    return 0;
}

int main(void)
{
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xwatch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    printf("%lld ready 0x0 -\n", now_ns());
    fflush(stdout);
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify)
            print_event(dpy, "map", ev.xmap.window);
        else if (ev.type == ReparentNotify)
            print_event(dpy, "reparent", ev.xreparent.window);
    }
}
