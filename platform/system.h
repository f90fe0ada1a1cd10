// The real console and file system of the host, for the programs' main.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// The console on standard input and output: the terminal rendering when
// standard output is a terminal, the plain rendering otherwise. Its
// destruction resets the terminal's colours and mode.
std::unique_ptr<Console> makeSystemConsole();

// The host file system, names resolved from the current folder.
std::unique_ptr<FileSystem> makeSystemFileSystem();

// The host file system for names given as the program's arguments
// (gedmodern's): as makeSystemFileSystem, but on a host that hands the
// arguments over in a code page of their own (Windows: the ANSI code page,
// not the console's), the names are read in that one.
std::unique_ptr<FileSystem> makeArgumentsFileSystem();

// True when standard output is a terminal (a console window on Windows).
bool standardOutputIsTerminal();

// Makes the C library's standard output and error pass bytes as they are,
// for a program that writes through them (std::fwrite): a host whose C library
// turns LF into CR LF by default stops doing so. Nothing to do elsewhere.
void keepStandardStreamsBinary();

}  // namespace gedconv
