// kesmir-scored as clients and operators meet it, on SQLite and on PostgreSQL alike: its answers are the game's
// merge, bad uploads change nothing, no row is lost between processes sharing the storage, across restarts,
// a kill or to a stale list.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/files.h"
#include "fakes/world_files.h"
#include "scores/world_merge.h"
#include "server/postgres_server.h"
#include "server/score_service.h"

namespace kesmir {
namespace {

using namespace std::chrono_literals;
using testing::PostgresServer;
using testing::RunProgram;
using testing::ReadWorldFile;
using testing::WorldListFile;
using testing::WorldTestRow;

int RunScored(std::vector<std::string> args) {
  args.insert(args.begin(), KESMIR_SCORED_EXE);
  return RunProgram(std::move(args));
}

// One service process on 127.0.0.1, up once its "listening on" line has come, stopped by SIGTERM.
class Scored {
 public:
  Scored(const std::string& storage, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {KESMIR_SCORED_EXE, "--db", storage, "--listen", "127.0.0.1:0",
                                     "--account", "kesmir7:secret7", "--max-uploads-per-minute", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    pollfd wait{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      char buffer[256];
      if (poll(&wait, 1, 100) <= 0) continue;
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::string scheme = line.starts_with("listening on https") ? "https" : "http";
    if (std::sscanf(line.c_str(), (line.substr(0, 13) + scheme + "://127.0.0.1:%d").c_str(), &port) != 1) {
      ADD_FAILURE() << "no start: " << line;
    }
    address = scheme + "://127.0.0.1:" + std::to_string(port);
  }
  ~Scored() { EXPECT_EQ(Stop(), 0); }

  // SIGTERM, then the exit status (SIGKILL and -1 when it does not end within 10 s).
  int Stop() {
    if (pid_ <= 0) return 0;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  httplib::Client Client(const std::string& password = "secret7") const {
    httplib::Client client(address);
    client.set_basic_auth("kesmir7", password);
    client.set_read_timeout(30, 0);
    if (!caFile.empty()) client.set_ca_cert_path(caFile.c_str());
    return client;
  }
  httplib::Result Post(const std::string& body) const { return Client().Post("/world", body, "text/plain"); }
  std::string World() const {
    auto answer = Client().Get("/world");
    return answer && answer->status == 200 ? answer->body : "";
  }

  int port = 0;
  std::string address;
  std::string caFile;  // the certificate an HTTPS client trusts

 private:
  pid_t pid_ = -1;
};

// A local list file as the game writes it: the given rows, empty rows up to eleven, "END".
std::string LocalListFile(const std::vector<ScoreLineFields>& rows) {
  std::string text;
  for (int place = 0; place < 11; ++place) {
    const auto row = place < std::ssize(rows) ? rows[static_cast<std::size_t>(place)] : WorldTestRow(0, "");
    text += CodeScoreLine(JoinScoreLine(row), true) + "\r\n";
  }
  return text + "END\r\n";
}

// The day the service wrote into a list's trailer.
Date TrailerDay(const std::string& list) {
  Date day;
  const auto trailer = ReadWorldFile(list).trailer;
  if (trailer.size() < 2 || std::sscanf(trailer[1].c_str(), "%d.%d.%d", &day.day, &day.month, &day.year) != 3) {
    ADD_FAILURE() << "no trailer date";
  }
  return day;
}

bool HasName(const std::string& list, const std::string& name) {
  const auto names = ReadWorldFile(list).Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The value of a query on the storage, as text.
std::string QueryOne(const std::string& storage, const std::string& sql, PostgresServer* postgres) {
  if (postgres) return postgres->Query(storage, sql).value_or(postgres->Fault());
  sqlite3* raw = nullptr;
  sqlite3_open_v2(storage.substr(std::string_view("sqlite:").size()).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
  std::string value = sqlite3_errmsg(raw);
  sqlite3_exec(raw, sql.c_str(), [](void* to, int, char** values, char**) {
    *static_cast<std::string*>(to) = values[0] ? values[0] : "";
    return 0;
  }, &value, nullptr);
  return value;
}

// A test folder, and a fresh storage of the kind asked for: a new SQLite file, or a new database on the
// PostgreSQL server that the first test on PostgreSQL starts and the end of the binary stops.
struct StorageFixture : ::testing::Test {
  static inline std::unique_ptr<PostgresServer> postgres;

  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("scored-" + std::to_string(getpid()));
  std::string url;
  std::string seed = WorldListFile(5000, "S", 41, "01.02.2024");

  void Open(const std::string& kind) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFileAtomic(folder / "seed.kzm", seed));
    if (kind == "sqlite") {
      url = "sqlite:" + (folder / "scores.db").string();
      return;
    }
    if (!postgres) postgres = std::make_unique<PostgresServer>();
    ASSERT_TRUE(postgres->Started()) << postgres->Fault();
    url = postgres->NewDatabase();
    ASSERT_FALSE(url.empty()) << postgres->Fault();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::vector<std::string> Seeded() const { return {"--seed", (folder / "seed.kzm").string()}; }
  std::string Query(const std::string& sql) const { return QueryOne(url, sql, url.starts_with("sqlite:") ? nullptr : postgres.get()); }
};

struct Service : StorageFixture, ::testing::WithParamInterface<std::string> {
  void SetUp() override { Open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Storage, Service, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& value) { return value.param; });

TEST_P(Service, AnUploadIsAnsweredWithTheGamesMergeWhichGetServesTaggedUntilItChanges) {
  Scored scored(url, Seeded());
  EXPECT_EQ(scored.World(), seed);  // the seed as the file holds it
  const std::string local = LocalListFile({WorldTestRow(4995, "Local"), WorldTestRow(4990, "Twin")});
  const auto answer = scored.Post(local);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  const WorldMerge expected = MergeWorldUpload(seed, local, TrailerDay(answer->body));
  EXPECT_EQ(answer->body, expected.text);
  EXPECT_EQ(ReadWorldFile(answer->body).trailer[0], "42");

  auto got = scored.Client().Get("/world");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, expected.text);
  const std::string tag = got->get_header_value("ETag");
  EXPECT_EQ(tag, answer->get_header_value("ETag"));
  EXPECT_EQ(scored.Client().Get("/world", {{"If-None-Match", tag}})->status, 304);
  scored.Post(LocalListFile({WorldTestRow(4985, "Later")}));
  EXPECT_EQ(scored.Client().Get("/world", {{"If-None-Match", tag}})->status, 200);
}

TEST_P(Service, EmptyDamagedOversizedOrUnauthorisedUploadsGetTheirLineAndChangeNothing) {
  Scored scored(url, Seeded());
  const std::string local = LocalListFile({WorldTestRow(4995, "Local")});
  const std::string wrongRow = "49-50-\r\n" + local;
  for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{
           {"", 400}, {local.substr(0, local.size() / 2), 400}, {wrongRow, 400}, {"END\r\n", 400},
           {std::string(kMaxUploadBytes + 1, '9'), 413}}) {
    const auto answer = scored.Post(body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status) << body.substr(0, 40);
    EXPECT_EQ(std::count(answer->body.begin(), answer->body.end(), '\n'), 1) << answer->body;
  }
  EXPECT_EQ(scored.Post(std::string(kMaxUploadBytes + 1, '9'))->body, "the body is over 1 MiB\n");
  auto intruder = scored.Client("guess").Post("/world", local, "text/plain");
  EXPECT_EQ(intruder->status, 401);
  EXPECT_EQ(scored.Client("guess").Get("/world")->status, 401);
  EXPECT_EQ(scored.World(), seed);
}

TEST_P(Service, AStaleWholeWorldListRemovesNoRowAndAddsItsOwn) {
  Scored scored(url, Seeded());
  const std::string stale = scored.World();
  ASSERT_EQ(scored.Post(LocalListFile({WorldTestRow(4995, "Other")}))->status, 200);
  std::string staleWithMine = stale;
  staleWithMine.replace(0, staleWithMine.find("\r\n"), CodeScoreLine(JoinScoreLine(WorldTestRow(6000, "Mine")), true));
  const auto answer = scored.Post(staleWithMine);
  ASSERT_EQ(answer->status, 200) << answer->body;
  EXPECT_TRUE(HasName(answer->body, "Other"));
  EXPECT_TRUE(HasName(answer->body, "Mine"));
  EXPECT_EQ(ReadWorldFile(answer->body).trailer[0], "43");  // the service's count, not the upload's
}

// Two processes starting at once on one empty storage, four clients each sending ten rows of their own from
// the first upload on, refusals among them; then a restart, an export and an operator's removal.
TEST_P(Service, TwoProcessesOnOneStorageLoseNoRowAndARestartKeepsEveryAnsweredUpload) {
  std::string last;
  {
    std::optional<Scored> first;
    std::thread starting([&] { first.emplace(url); });
    Scored second(url);
    starting.join();
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
      clients.emplace_back([&, c] {
        for (int i = 0; i < 10; ++i) {
          const Scored& to = (c + i) % 2 ? *first : second;
          const auto answer = to.Post(LocalListFile({WorldTestRow(6000 + 10 * c + i, "P" + std::to_string(c * 10 + i))}));
          EXPECT_TRUE(answer && answer->status == 200);
        }
      });
    }
    clients.emplace_back([&] {
      for (int i = 0; i < 10; ++i) EXPECT_EQ(second.Post("END\r\n")->status, 400);
    });
    for (auto& client : clients) client.join();
    last = first->World();
    EXPECT_EQ(second.World(), last);
  }
  for (int p = 0; p < 40; ++p) EXPECT_TRUE(HasName(last, "P" + std::to_string(p))) << p;
  ASSERT_FALSE(ReadWorldFile(last).trailer.empty());
  EXPECT_EQ(ReadWorldFile(last).trailer[0], "40");
  EXPECT_EQ(Query("SELECT count(*) FROM changes WHERE kind = 'upload' AND rows_added = 1"), "40");

  EXPECT_EQ(RunScored({"--db", url, "--remove", "P7", "6008"}), 1);  // a row needs both its name and its score
  EXPECT_EQ(RunScored({"--remove", "P7", "6007", "--db", url}), 0);
  EXPECT_EQ(RunScored({"--db", url, "--remove", "P7", "6007"}), 1);  // gone already
  EXPECT_EQ(Query("SELECT count(*) FROM changes WHERE kind = 'remove'"), "1");
  Scored restarted(url, Seeded());  // the seed is not used on a store that holds a list
  const std::string kept = restarted.World();
  EXPECT_FALSE(HasName(kept, "P7"));
  EXPECT_EQ(ReadWorldFile(kept).trailer, ReadWorldFile(last).trailer);
  EXPECT_EQ(RunScored({"--db", url, "--export", (folder / "out.kzm").string()}), 0);
  EXPECT_EQ(ReadFileLimited(folder / "out.kzm", kMaxUploadBytes).value_or(""), kept);
}

TEST_P(Service, MoreUploadsAMinuteThanAllowedFromOneAddressAreRefusedUnmerged) {
  const std::string said = (folder / "said.txt").string();
  EXPECT_EQ(RunProgram({KESMIR_SCORED_EXE, "--db", url, "--export", (folder / "none.kzm").string()}, said), 1);
  EXPECT_EQ(ReadFileLimited(said, 4096).value_or(""), "kesmir-scored: the store holds no world list yet\n");
  Scored scored(url, {"--max-uploads-per-minute", "2"});  // the later value counts
  EXPECT_EQ(scored.World(), "");  // no list before the first upload
  ASSERT_EQ(scored.Post(LocalListFile({WorldTestRow(100, "A")}))->status, 200);
  ASSERT_EQ(scored.Post(LocalListFile({WorldTestRow(100, "A")}))->status, 200);
  const auto refused = scored.Post(LocalListFile({WorldTestRow(200, "B")}));
  EXPECT_EQ(refused->status, 429);
  EXPECT_FALSE(HasName(scored.World(), "B"));
  EXPECT_EQ(ReadWorldFile(scored.World()).trailer[0], "2");
  // A player behind the gateway on this machine counts by the address it passes on, and is recorded by it.
  const auto behind =
      scored.Client().Post("/world", {{"X-Forwarded-For", "10.1.2.3"}}, LocalListFile({WorldTestRow(300, "C")}), "text/plain");
  EXPECT_EQ(behind->status, 200);
  EXPECT_EQ(Query("SELECT address FROM changes WHERE id = (SELECT max(id) FROM changes)"), "10.1.2.3");
  // A passed-on address that is no address counts as the gateway's own, whose minute is used up.
  const auto forged =
      scored.Client().Post("/world", {{"X-Forwarded-For", "10.1.2.3, someone"}}, LocalListFile({WorldTestRow(400, "D")}), "text/plain");
  EXPECT_EQ(forged->status, 429);
}

TEST_P(Service, WithACertificateAndKeyItServesHttpsOnly) {
  const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
  ASSERT_EQ(RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert}),
            0);
  EXPECT_EQ(RunScored({"--db", url, "--listen", "127.0.0.1:0", "--account", "a:b", "--cert",
                       cert, "--key", cert}),
            1);  // the certificate is no key
  Scored scored(url, {"--seed", (folder / "seed.kzm").string(), "--cert", cert, "--key", key});
  ASSERT_TRUE(scored.address.starts_with("https://"));
  scored.caFile = cert;
  EXPECT_EQ(scored.World(), seed);
  EXPECT_FALSE(httplib::Client("http://127.0.0.1:" + std::to_string(scored.port)).Get("/world"));
}

// Fifty clients upload rows of their own while the service is killed: a row whose upload was answered 200 is
// on the list after a restart.
TEST_P(Service, AKilledServiceKeepsEveryUploadItAnswered) {
  std::mutex mutex;
  std::vector<std::string> answered;
  std::atomic<int> answers = 0;
  {
    Scored scored(url);
    std::vector<std::thread> clients;
    for (int c = 0; c < 50; ++c) {
      clients.emplace_back([&, c] {
        for (int row = 2 * c; row < 2 * c + 2; ++row) {
          const std::string name = "K" + std::to_string(row);
          const auto answer = scored.Post(LocalListFile({WorldTestRow(9000 - row, name)}));
          if (!answer) return;
          if (answer->status != 200) continue;
          const std::lock_guard lock(mutex);
          answered.push_back(name);
          ++answers;
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (answers < 30 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    scored.Kill();
    for (auto& client : clients) client.join();
  }
  ASSERT_GE(answered.size(), 30u);
  Scored restarted(url);
  const std::string list = restarted.World();
  for (const std::string& name : answered) EXPECT_TRUE(HasName(list, name)) << name;
}

struct PostgresService : StorageFixture {
  void SetUp() override { Open("postgresql"); }
};

// A connection the database ends costs at most the request that was using it: the next one is served on a new
// connection.
TEST_F(PostgresService, ConnectionsTheDatabaseEndsAreOpenedAgain) {
  Scored scored(url, Seeded());
  ASSERT_EQ(scored.Post(LocalListFile({WorldTestRow(4995, "Before")}))->status, 200);
  ASSERT_TRUE(postgres->Query(url, "SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                                   "WHERE application_name = 'kesmir-scored'"))
      << postgres->Fault();
  const auto first = scored.Client().Get("/world");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->status == 200 || first->status == 503) << first->status;
  EXPECT_EQ(scored.Post(LocalListFile({WorldTestRow(4990, "After")}))->status, 200);
  EXPECT_TRUE(HasName(scored.World(), "Before"));
  EXPECT_EQ(Query("SELECT count(*) FROM changes"), "3");  // the seed and both uploads
}

TEST_F(PostgresService, ADatabaseThatCannotBeReachedIsSaidInOneLineWithoutItsPassword) {
  const std::string said = (folder / "said.txt").string();
  EXPECT_EQ(RunProgram({KESMIR_SCORED_EXE, "--db", "postgres://kesmir:hunter2@127.0.0.1:1/none", "--export", said}, said), 1);
  const std::string text = ReadFileLimited(said, 4096).value_or("");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_TRUE(text.starts_with("kesmir-scored: cannot open postgres://kesmir:***@127.0.0.1:1/none: ")) << text;
}

}  // namespace
}  // namespace kesmir
