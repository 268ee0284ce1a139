#pragma once
// What the start cannot go without, looked at before the main window opens: the resource archive
// ("media.zip" beside the program), and in it the string and preset tables and the layouts of the
// screens the start opens. Without any of them every screen would stay black, so the start tells
// the trader which file is missing and where, and ends. The text of that notice is built into the
// program: the string table that would hold it is one of the files that may be missing.
#include <optional>
#include <string>
#include <vector>

class ZipFileSystem;

struct StartFileProblem {
    enum class Kind {
        ArchiveMissing, // nothing at the path, or a link leading nowhere
        ArchiveNotAFile, // a folder, a pipe, a device
        ArchiveUnreadable, // the system refuses to read it
        ArchiveDamaged, // a file, but cut or no archive at all
        EntryMissing, // the archive lacks a file the start needs
        EntryDamaged, // the archive holds it, but it cannot be read whole
    };
    Kind kind;
    std::string archivePath;
    std::string entry; // the file inside the archive, for the two entry kinds
};

// The names, inside the archive, of the files the start reads: the string table, the preset tables
// and the first screens' layouts.
const std::vector<std::string>& StartFileNames();

// The archive at the path, mounted as archive and installed as the program's file system (null when
// the mount refused it): the first file the
// start cannot go without, or nothing when everything is there and reads whole. Reads each file
// once (a few hundred kilobytes); an archive file that is no regular file is never read.
std::optional<StartFileProblem> FindStartFileProblem(const std::string& archivePath, const ZipFileSystem* archive);

// The notice the trader reads: Traditional Chinese first, then English, each saying what is missing
// and where.
std::string StartFileProblemText(const StartFileProblem& problem);
