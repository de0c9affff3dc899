/*
 * Starts the program in one of two modes: serving the embedded assets to a browser, or showing
 * them in a GTK window. main prepares the process and turns exceptions into a message and exit
 * status 1; run parses the options and picks the mode. In window mode the data folder is checked
 * first, then its lock decides whether this start opens a window or asks the running one to come
 * forward. The GTK callbacks share one WindowRun on openWindow's stack, so it has to outlive the
 * event loop.
 */
#include "app_window.h"
#include "asset_server.h"
#include "asset_table.h"
#include "data_folder.h"
#include "event_log.h"
#include "instance_server.h"
#include "options.h"
#include "single_instance.h"
#include "system_opener.h"
#include "test_hooks.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace kelpmill;

// A program started with a closed standard stream would hand that descriptor to the next
// file it opens and later write diagnostics into it.
void ensureStandardStreams() {
  // open returns the lowest free descriptor, so going upwards makes a closed one get its own
  // number back: if only 1 is closed, open returns 1.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // With no usable standard streams there is nowhere to print an error, so the program aborts.
    if (open("/dev/null", O_RDWR) != fd)
      std::abort();
  }
}

// Keeps an unset variable (nullopt) apart from one set to an empty string.
std::optional<std::string> readEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

gboolean quitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

int serve(const AssetTable& assets, const Options& options) {
  AssetServer server(assets);
  auto address = server.listen(options.port);
  if (!address)
    throw std::runtime_error(address.error().message);
  std::printf("Kelpmill is serving on %s (open it in a browser; Ctrl-C stops)\n",
              address.value().c_str());
  // Output to a pipe or file is buffered, and the loop below runs until a signal; without the
  // flush a reader would not see the address in time.
  std::fflush(stdout);
  std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE),
                                                                &g_main_loop_unref);
  g_unix_signal_add(SIGINT, &quitLoop, loop.get());
  g_unix_signal_add(SIGTERM, &quitLoop, loop.get());
  g_main_loop_run(loop.get());
  return 0;
}

// Its address is the user data of the "activate" signal, the quit action and the SIGTERM source.
struct WindowRun {
  const Options& options;
  AppWindow::Services services;
  std::unique_ptr<AppWindow> window;
};

void activate(GtkApplication* application, gpointer data) {
  auto* run = static_cast<WindowRun*>(data);
  // Activation can happen more than once; only the first creates the window, later ones bring it
  // forward.
  if (!run->window)
    run->window = std::make_unique<AppWindow>(application, run->options, run->services);
  run->window->present();
}

void quit(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer data) {
  auto* run = static_cast<WindowRun*>(data);
  if (run->window)
    run->window->close(); // as the close button: the page stores its last writes first
}

int openWindow(const AssetTable& assets, const Options& options) {
  const TestHooks hooks = testHooks();
  const SystemOpener opener(hooks.openerProgram);
  EventLog events(std::getenv("KELPMILL_EVENT_LOG"));
  // One window per data folder: a second would write to the same database. A second start
  // brings the first window forward instead.
  const auto socketPath = instanceSocketPath(options.dataDir, g_get_user_runtime_dir());
  auto lock = InstanceLock::acquire(options.dataDir);
  if (!lock) {
    // Only "running" means another window holds the folder; other lock errors end the start.
    if (lock.error().code != "running")
      throw std::runtime_error(lock.error().message);
    // If the running window cannot be reached, the message gives both reasons.
    if (auto asked = sendPresentRequest(socketPath); !asked)
      throw std::runtime_error(lock.error().message + ", and " + asked.error().message);
    std::printf("Kelpmill is already open with this data folder; its window was brought forward\n");
    return 0;
  }
  // Comes after the lock, so a second start can hand over without opening the display itself.
  if (gtk_init_check() == FALSE)
    throw std::runtime_error("cannot open the display");
  // GTK's own uniqueness goes by application id and would merge starts that use different data
  // folders; here the folder's lock decides instead.
  GRef<GtkApplication> application = GRef<GtkApplication>::adopt(
      gtk_application_new("dev.kelpmill.Kelpmill", G_APPLICATION_NON_UNIQUE));
  WindowRun run{options, {assets, opener, events, hooks}, nullptr};
  g_signal_connect(application.get(), "activate", G_CALLBACK(&activate), &run);
  // Declared after `run`, `events` and `lock`, so it is destroyed before them: its callback never
  // outlives what it captures, and its socket file is removed while the lock object still exists.
  InstanceServer instances([&run, &events] {
    events.write("present");
    if (run.window)
      run.window->present();
  });
  if (auto listening = instances.listen(socketPath); !listening)
    events.write("instance-failed", listening.error().message); // a second start then fails

  const std::array<GActionEntry, 1> actions{{{"quit", &quit, nullptr, nullptr, nullptr, {}}}};
  g_action_map_add_action_entries(G_ACTION_MAP(application.get()), actions.data(),
                                  static_cast<gint>(actions.size()), &run);
  // GTK reads the accelerators up to the null entry.
  const std::array<const char*, 2> quitKeys{"<Control>q", nullptr};
  gtk_application_set_accels_for_action(application.get(), "app.quit", quitKeys.data());
  // A polite stop closes the window as its close button does, so the page's last writes
  // are kept.
  const guint stopSource = g_unix_signal_add(
      SIGTERM,
      [](gpointer data) -> gboolean {
        auto* run = static_cast<WindowRun*>(data);
        // Before the first activation there is no window to close, so the application is told to
        // quit directly.
        if (run->window)
          run->window->close();
        else
          g_application_quit(g_application_get_default());
        return G_SOURCE_CONTINUE; // a second stop while closing is harmless
      },
      &run);
  // Gets no arguments, because run has already parsed them.
  const int status = g_application_run(G_APPLICATION(application.get()), 0, nullptr);
  g_source_remove(stopSource); // it points at `run`, which ends here
  // The action also points at `run`, while the application is released only after `run` is gone.
  g_action_map_remove_action(G_ACTION_MAP(application.get()), "quit");
  run.window.reset();
  if (status != 0)
    throw std::runtime_error("the event loop ended with status " + std::to_string(status));
  return status;
}

int run(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = parseOptions(args, &readEnvironment);
  if (!options)
    throw std::runtime_error(options.error().message);
  const AssetTable assets(embeddedAssets());
  // Serving returns before the data folder is created or checked.
  if (options.value().mode == Options::Mode::Serve)
    return serve(assets, options.value());
  if (auto folder = ensureDataFolder(options.value().dataDir); !folder)
    throw std::runtime_error(folder.error().message);
  return openWindow(assets, options.value());
}

} // namespace

int main(int argc, char** argv) {
  // Has to come before anything that opens a descriptor.
  ensureStandardStreams();
  // Writing to a connection the other side has closed then returns an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error while running Kelpmill: %s\n", error.what());
    return 1;
  }
}
