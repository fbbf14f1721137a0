// render_icon IN.svg SIZE OUT.png: draws the game's icon at one size, for the desktop's icon theme.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

// Exits with 2 for wrong arguments and 1 when loading, drawing or writing fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon IN.svg SIZE OUT.png\n");
    return 2;
  }
  // Text that is not a number gives 0 here and is turned away by the range check.
  const int size = std::atoi(argv[2]);
  if (size <= 0 || size > 4096) {
    std::fprintf(stderr, "render_icon: size must be 1 to 4096, not %s\n", argv[2]);
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
  if (!handle) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], error ? error->message : "unreadable");
    return 1;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The drawing is scaled to fit this square with its proportions kept.
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(size), static_cast<double>(size)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  // The && skips the write after a failed drawing, so no PNG is made from it.
  const bool written = drawn && cairo_surface_write_to_png(surface, argv[3]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  if (!written) std::fprintf(stderr, "render_icon: could not draw %s into %s\n", argv[1], argv[3]);
  return written ? 0 : 1;
}
