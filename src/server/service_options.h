// The command line of kesmir-scored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kesmir {

inline constexpr const char* kServiceUsage =
    "usage: kesmir-scored --db STORAGE --listen HOST:PORT --account NAME:PASSWORD [--seed FILE]\n"
    "                     [--max-uploads-per-minute N] [--cert PEM --key PEM]\n"
    "       kesmir-scored --db STORAGE --export FILE\n"
    "       kesmir-scored --db STORAGE --remove NAME SCORE\n"
    "       kesmir-scored --help\n"
    "Serves the world score list: GET /world answers the list file, POST /world merges the rows of an\n"
    "uploaded list file into it (HTTP Basic with the account). STORAGE is sqlite:PATH, one file that\n"
    "the processes of one machine may share, or postgresql://USER:PASSWORD@HOST:PORT/DATABASE (or\n"
    "postgres://), one database that processes on several machines may share. PORT 0 picks a free\n"
    "port; the line \"listening on http://HOST:PORT\" says which. --seed FILE starts an empty store\n"
    "with that list file. --max-uploads-per-minute N answers 429 beyond N uploads a minute from one\n"
    "address (0: no limit; 120 unless given). --cert and --key serve HTTPS. --export writes the\n"
    "current list file; --remove takes one row off the list (recorded like an upload). Without\n"
    "--account, the account is read from the environment variable KESMIR_ACCOUNT=NAME:PASSWORD,\n"
    "which ps does not show.\n";

struct ServiceOptions {
  enum class Mode { kServe, kExport, kRemove, kHelp };
  Mode mode = Mode::kServe;
  std::string db;
  std::string host;
  int port = 0;
  std::string account;
  std::string seed;
  std::string certFile, keyFile;
  int maxUploadsPerMinute = 120;
  std::string exportFile;
  std::string removeName;
  int removeScore = 0;
};

// nullopt with the reason in error when the arguments do not make one of the usage lines.
std::optional<ServiceOptions> ParseServiceOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace kesmir
