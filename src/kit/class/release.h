#pragma once

#include <istream>

#include "class/version_hash.h"

// The program's release version, read from "buildinfo.json" in the working
// directory. The entry calls LoadRelease first thing, before the command
// line and the configuration: a function call rather than a static
// initialiser, whose order among the libraries C++ leaves open.
namespace class_ {

// Reads "buildinfo.json" from disk (never from the asset bundle) into
// ReleaseJson and Release. A file that cannot be opened, is not a regular
// file or holds more than a small text file may (1 MiB) ends the process
// with "Unable to open buildinfo.json: " and the reason; a version that
// does not parse ends it with the file's name and the parser's message;
// both exit with status 1. A file that is not valid JSON is no error by itself: the
// keys read before the fault count.
void LoadRelease();

// The record and the version LoadRelease read. Before it has run they are
// empty, and reading them logs an ERROR.
const VersionHashJson& ReleaseJson();
const VersionHash& Release();

// Decodes the record from a JSON object. Keys other than the three, and
// values that are not text, are passed over; decoding stops at the first
// syntax fault, keeping the keys read before it.
VersionHashJson DecodeVersionHashJson(std::istream& in);

}  // namespace class_
