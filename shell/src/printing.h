#pragma once

#include "event_log.h"
#include "glib_ptr.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

namespace kelpmill {

/// Answers `window.print()` (the PDF export) with the system print dialog, "Print to File"
/// (PDF) among its printers, on the locale's paper (A4 or Letter) in portrait. Hands `this`
/// to the view's signal, so it is neither copied nor moved, and disconnects it when it goes.
class Printing {
public:
  /// With `standInFile` set (the test build), no dialog opens: the page is printed to that
  /// PDF file, as if the user had chosen "Print to File" there.
  Printing(WebKitWebView* view, GtkWindow* parent, EventLog& events, std::string standInFile);
  ~Printing();
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;
  Printing(Printing&&) = delete;
  Printing& operator=(Printing&&) = delete;

private:
  static gboolean onPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer self);
  static void onFinished(WebKitPrintOperation* operation, gpointer self);

  GRef<WebKitWebView> view_;
  GtkWindow* parent_;
  EventLog& events_;
  std::string standInFile_;
  gulong handler_ = 0;
};

} // namespace kelpmill
