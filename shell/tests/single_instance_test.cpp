/*
 * Covers the parts that keep one running instance per data folder: a lock held for the lifetime of
 * an object, a socket path derived from the folder, and a short message by which a second start
 * asks the first to show its window. The tests use real folders and a real Unix socket under the
 * temporary directory.
 */
#include "single_instance.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace kelpmill {
namespace {

namespace fs = std::filesystem;

// Wipes the folder first, so a lock or socket file left by an earlier run cannot affect the
// result. Each test needs its own name, since reusing one would delete files still in use.
fs::path freshFolder(const char* name) {
  auto dir = fs::temp_directory_path() / ("kelpmill-instance-" + std::string(name));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(SingleInstance, OneLockPerDataFolderUntilItsHolderGoes) {
  const auto dir = freshFolder("lock").string();
  std::optional<InstanceLock> first;
  {
    auto taken = InstanceLock::acquire(dir);
    ASSERT_TRUE(taken.ok()) << taken.error().message;
    // Moving the lock into the optional lets it outlive this block and be released on demand by
    // reset() further down; the moved-from object's end must not free it.
    first.emplace(std::move(taken).value());
  }
  const auto second = InstanceLock::acquire(dir);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error().code, "running");
  EXPECT_TRUE(InstanceLock::acquire(freshFolder("other").string()).ok()) << "other folders";
  first.reset();
  EXPECT_TRUE(InstanceLock::acquire(dir).ok()) << "free again once the holder is gone";
}

TEST(SingleInstance, SocketLivesInTheFolderUnlessThePathIsTooLong) {
  EXPECT_EQ(instanceSocketPath("/home/a/.local/share/kelpmill", "/run/user/1"),
            "/home/a/.local/share/kelpmill/instance.sock");
  // The folder name alone is 126 characters, more than sun_path holds, which forces the fallback
  // to the runtime directory.
  const std::string deep = "/data/" + std::string(120, 'd');
  const auto path = instanceSocketPath(deep, "/run/user/1");
  EXPECT_EQ(path.rfind("/run/user/1/kelpmill-", 0), 0u) << path;
  // Strictly less, so that the terminating NUL fits as well.
  EXPECT_LT(path.size(), sizeof(sockaddr_un::sun_path));
  EXPECT_EQ(path, instanceSocketPath(deep, "/run/user/1")) << "the same folder, the same place";
  EXPECT_NE(path, instanceSocketPath(deep + "x", "/run/user/1"));
}

TEST(SingleInstance, OnlyTheExactRequestBringsTheWindowForward) {
  EXPECT_TRUE(isPresentRequest("present\n"));
  for (const std::string& message : std::vector<std::string>{
           "", "present", "present\n\n", "PRESENT\n", "present\nquit\n", std::string(5000, 'p')})
    EXPECT_FALSE(isPresentRequest(message)) << message.substr(0, 20);
}

TEST(SingleInstance, ASecondStartSendsTheRequest) {
  const auto path = (freshFolder("socket") / "instance.sock").string();
  EXPECT_EQ(sendPresentRequest(path).error().code, "connect") << "nobody listens yet";

  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  // Connecting and sending finish before accept is called because the kernel queues the connection
  // on the listener and buffers the few bytes, so one thread can play both sides.
  ASSERT_TRUE(sendPresentRequest(path).ok());
  const int peer = accept(listener, nullptr, nullptr);
  std::array<char, kMaxInstanceMessage> received{};
  const auto got = read(peer, received.data(), received.size());
  // A failed read returns -1, which must not become a string length; it is turned into an empty
  // message, and that is not a valid request.
  EXPECT_TRUE(isPresentRequest(std::string_view(received.data(), got > 0 ? got : 0)));
  close(peer);
  close(listener);
}

} // namespace
} // namespace kelpmill
