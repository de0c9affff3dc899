#include "printing.h"

#include <utility>

namespace kelpmill {

Printing::Printing(WebKitWebView* view, std::string standInFile)
    : view_(GRef<WebKitWebView>::retain(view)), standInFile_(std::move(standInFile)) {
  handler_ = g_signal_connect(view, "print", G_CALLBACK(&Printing::onPrint), this);
}

Printing::~Printing() {
  // The view is retained, so it is still there to disconnect from.
  g_signal_handler_disconnect(view_.get(), handler_);
}

gboolean Printing::onPrint(WebKitWebView* /*view*/, WebKitPrintOperation* operation,
                           gpointer self) {
  auto* printing = static_cast<Printing*>(self);
  GRef<GtkPageSetup> setup = GRef<GtkPageSetup>::adopt(gtk_page_setup_new());
  auto* paper = gtk_paper_size_new(nullptr); // the locale's: A4, or Letter where it is used
  // The setup copies the paper size, so it can be freed straight away.
  gtk_page_setup_set_paper_size_and_default_margins(setup.get(), paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
  // Must be set before returning, because WebKit's default handler runs after this one and uses
  // what the operation then holds.
  webkit_print_operation_set_page_setup(operation, setup.get());

  if (!printing->standInFile_.empty()) {
    GRef<GtkPrintSettings> settings = GRef<GtkPrintSettings>::adopt(gtk_print_settings_new());
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    // The output setting takes a URI, not a path.
    GCharPtr uri(g_filename_to_uri(printing->standInFile_.c_str(), nullptr, nullptr));
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
    webkit_print_operation_set_print_settings(operation, settings.get());
  }
  // WebKit's own handler opens the dialog: only it knows which frame asked to be printed.
  return FALSE;
}

} // namespace kelpmill
