// Connection strings that name the embedded provider open the stand-in's files.
#include "platform/db/ConnectionString.h"
#include "platform/hospitaldb/EmbeddedBackend.h"

namespace hospitaldb {
namespace {

const bool installed = [] {
    db::setEmbeddedOpener([](const QString& folder) -> std::unique_ptr<db::Backend> {
        return std::make_unique<EmbeddedBackend>(folder);
    });
    return true;
}();

} // namespace
} // namespace hospitaldb
