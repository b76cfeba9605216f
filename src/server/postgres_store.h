// The score storage in a PostgreSQL database, shared by service processes on several machines.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/score_store.h"

namespace kesmir {

// At most this many connections are open at once, each serving one request at a time.
inline constexpr int kPostgresConnections = 8;

// url is a libpq URL (postgresql://USER:PASSWORD@HOST:PORT/DATABASE?...). nullptr with the reason in error
// when the database cannot be reached or its tables made.
std::unique_ptr<IScoreStore> OpenPostgresStore(std::string_view url, std::string& error);

}  // namespace kesmir
