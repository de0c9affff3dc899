// Renders the app's mark (an SVG) as a square PNG of one size, for the desktop's icon theme.
// Usage: render_icon MARK.svg SIZE OUT.png
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};

int fail(const char* what, GError* error) {
  std::fprintf(stderr, "render_icon: %s: %s\n", what, error != nullptr ? error->message : "failed");
  if (error != nullptr)
    g_error_free(error);
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon MARK.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::stoi(argv[2]);
  GError* error = nullptr;
  std::unique_ptr<GdkPixbuf, ObjectDeleter> pixbuf(
      gdk_pixbuf_new_from_file_at_size(argv[1], size, size, &error));
  if (!pixbuf)
    return fail(argv[1], error);
  if (gdk_pixbuf_save(pixbuf.get(), argv[3], "png", &error, nullptr) == FALSE)
    return fail(argv[3], error);
  return 0;
}
