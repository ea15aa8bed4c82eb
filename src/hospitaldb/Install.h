#pragma once

namespace hospitaldb {

// Makes the stand-in the connection layer's embedded databases (db::setEmbeddedDatabases): a
// connection string that names the embedded provider opens its files, and a sign-in whose
// settings say Backend=Embedded prepares its data folder. main() calls it at start-up, before
// anything connects; the tests' data folders call it too. Calling it again changes nothing.
void install();

} // namespace hospitaldb
