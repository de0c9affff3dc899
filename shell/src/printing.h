#pragma once

#include "glib_ptr.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

namespace kelpmill {

/// Prepares `window.print()` (the page export prints a frame holding the page alone) for the
/// system print dialog that WebKit then opens for the frame that asked, with "Print to File"
/// (PDF) among its printers: the locale's paper (A4 or Letter) in portrait. Hands `this` to
/// the view's signal, so it is neither copied nor moved, and disconnects it when it goes.
class Printing {
public:
  /// With `standInFile` set (the test build), the dialog opens with "Print to File" chosen
  /// and that PDF file as its output, so accepting it prints there.
  Printing(WebKitWebView* view, std::string standInFile);
  ~Printing();
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;
  Printing(Printing&&) = delete;
  Printing& operator=(Printing&&) = delete;

private:
  static gboolean onPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer self);

  GRef<WebKitWebView> view_;
  std::string standInFile_;
  gulong handler_ = 0;
};

} // namespace kelpmill
