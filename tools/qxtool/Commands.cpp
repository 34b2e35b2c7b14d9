/*
 * Runs the command-line tool. RunQxtool takes the arguments with the command first, answers help
 * and version itself, looks the command up in the Commands table and calls it with the output and
 * error streams. Each command parses its own arguments and throws TUsageError on wrong usage;
 * RunQxtool turns that into the message plus the command's help and ExitUsage, and an
 * out-of-memory failure into ExitBadInput. Commands print written paths or data on out and one
 * line per problem on err, prefixed with the file concerned. File names arrive as program
 * arguments and pass through SystemPath before they reach the file system.
 */
#include "tools/qxtool/Commands.h"

#include "tools/qxtool/CatalogueText.h"
#include "tools/qxtool/Dump.h"
#include "authoring/ScenarioChecks.h"
#include "authoring/ScenarioSource.h"
#include "tools/qxtool/Simulate.h"
#include "tools/qxtool/WavTone.h"

#include "dataset/TrainingDataset.h"
#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/OutputGuard.h"
#include "shared/QXSettings.h"
#include "shared/ProtocolExportName.h"
#include "shared/ProtocolHeader.h"
#include "shared/QuorixProtocol.h"
#include "shared/QXSettings.h"
#include "shared/TextCodec.h"
#include "shared/Version.h"

#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

namespace qxtool {

// The tool is the authoring library's own front end.
using namespace qx::authoring;

namespace {

// Printed as it stands: on out for -h or --help, on err after wrong usage or an unknown command.
constexpr const char* MainHelp = R"(qxtool: the authoring and batch tool of Quorix

Usage: qxtool COMMAND [ARGUMENTS]

Commands:
  build SOURCE.json... [-o DIR]   build scenario sources into DIR/Category@Title.qxs
  dump FILE                       print a file of the system as JSON (UTF-8)
  csv PROTOCOL.qxp... -o DIR      write the CSV report of each protocol into DIR
  export PROTOCOL.qxp... -o FILE  many trainings as tidy tables (CSV or --sqlite FILE)
  tone FILE.wav [OPTIONS]         write a short sine tone (the sample sounds)
  simulate SCENARIO.qxs [OPTIONS] run a training headless with a synthetic trainee
  catalogue [--markdown]          list the training parameters: names, defaults, units

Options:
  -h, --help                      this text; "qxtool COMMAND --help" tells more
  --version                       the version of Quorix this tool belongs to

Exit codes: 0 done (warnings allowed), 1 bad input, 2 wrong usage.

Example:
  qxtool build scenarios/*.json -o ~/Documents/Quorix/Scenarios/
)";

constexpr const char* BuildHelp = R"(Usage: qxtool build SOURCE.json... [-o DIR]

Builds each JSON scenario source into a version 6 scenario file named
DIR/Category@Title.qxs from its "category" and "title", with its tables embedded.
Prints the path of every file written.

Options:
  -o, --output DIR   folder of the built files (made when missing; default: .)
  -h, --help         this text

Unknown parameter names are warnings that name the nearest catalogue name.
A scenario that would not work as meant is built with warnings at its fields:
stages that cannot be built, more than 1000 balls a stage, numbers that do
not read, times, sizes, counts and limits below zero, a hint that fails every
stage, a white countdown the background hides, ball texts that leave the
ball's visible circle at its size on 1366 x 768 and 1920 x 1080 screens (drawn
as the training program draws them) or read poorly on the lit ball (contrast
below 3:1), fonts that neither the system nor a substitute it gives by name
can show.
Malformed JSON, a value of the wrong type, an unknown field or a reference to a
table the source does not hold is an error with the file, the JSON path and what
was expected there; that source is not written and the exit code is 1. The dump
of a file that names tables it does not hold says "allow_missing_tables": true,
which makes those references warnings.

A source with a "version" below 6 (a dump of an older file) is written in that
version's layout, as the file it came from.

Example:
  qxtool build scenarios/mot.json scenarios/search.json -o out/
)";

constexpr const char* DumpHelp = R"(Usage: qxtool dump FILE

Prints FILE as JSON on standard output (UTF-8). The kind comes from the name:
  .qxs   scenario, in the source form that "qxtool build" reads back into the
         very same file (its version, and any bytes after its tables included)
  .qxp   protocol: header, parameters, results and events
  .tdb .tdc .tdt   ball, colour and text table files
  .qxl   playlist: entries and the state line
  qx.cfg settings, ct.dat hand-back text
Stores are lists of [name, value] pairs in file order. Every stored byte shows:
the byte 0x98 of an 8-bit text as U+0098, a lone UTF-16 surrogate of a table
text as JSON's escape of it ("\ud800"), a flag byte other than 0 and 1 as its
number. A scenario whose dump would not build the very same file (for what its
loader drops) gets a warning. A file that does not load is an error (exit code 1).

Options:
  -h, --help   this text

Example:
  qxtool dump "Внимание@Слежение.qxs" > source.json && qxtool build source.json -o out/
)";

constexpr const char* CsvHelp = R"(Usage: qxtool csv PROTOCOL.qxp... -o DIR

Writes the semicolon-separated report of each protocol into DIR, named as the
protocol viewer's export names it: Group_User_Category - Title@date_time.csv.
An existing report is replaced; a name that is one of the protocols read or an
existing file of the system (protocol, scenario, table, settings) stops the
command before it writes anything (exit code 2). Prints the path of every file
written.

Options:
  -o, --output DIR   folder of the reports (made when missing; required)
  -h, --help         this text

Example:
  qxtool csv ~/Documents/Quorix/Protocols/*.qxp -o reports/
)";

constexpr const char* ExportHelp = R"(Usage: qxtool export PROTOCOL.qxp... (-o FILE | --sqlite FILE) [SCREEN]

Writes the protocols as one data set for analysis tools (R, pandas, a spreadsheet):
a table of events, one row per event, and a table of trainings, one row per protocol
with the figures of the training (the same figures as the CSV report, the viewer's
summary and its progress window). UTF-8, "." as decimal point, dates in ISO 8601
(local time), an empty cell (NULL) where a value does not apply; a text cell that
starts like a formula (=, +, -, @, tab, carriage return) gets an apostrophe.

Every column, its unit, origin and when it is empty, with worked examples in
pandas, R and SQL: docs/data.md in the source tree.

Responses in the events table: kind "click" (a ball or the space beside the
balls picked with the mouse), "key_press" (a ball picked by its answer key),
"no_response" (the stage timed out: no reaction time, ball or key) and
"sound_answer" (a key answer to the computer sound).
A protocol that does not load is reported and left out; the rest are written.
An output that is one of the protocols read or an existing file of the system
(protocol, scenario, table, settings) is refused with exit code 2; an earlier
export is replaced.
The editor's trial runs (user "Проверка сценария") are left out unless asked for.

Options:
  -o, --output FILE  the events table; the trainings table goes beside it as
                     FILE without its extension + "-trainings.csv"
  --sqlite FILE      both tables in one SQLite database instead, indexed on
                     user, scenario and start
  --with-trials      take in the editor's trial runs too
  -h, --help         this text

SCREEN, for sizes and speeds in degrees of visual angle (default: the
launcher's settings, when they hold the screen width and viewing distance):
  --screen-cm W      width of the training screen's picture in centimetres
  --distance-cm D    viewing distance in centimetres
  --screen-px N      width of the training screen in pixels (default 1366)

Example:
  qxtool export ~/Documents/Quorix/Protocols/*.qxp -o trainings.csv
  qxtool export ~/Documents/Quorix/Protocols/*.qxp --sqlite trainings.sqlite
)";

constexpr const char* ToneHelp = R"(Usage: qxtool tone FILE.wav [--hz N] [--ms N] [--volume X]

Writes a 16-bit mono sine tone at 22050 Hz with short fades, small enough for the
training program's sound limit (65535 bytes).

Options:
  --hz N       pitch in hertz, 20 .. 20000 (default 880)
  --ms N       length in milliseconds, 1 .. 1400 (default 150)
  --volume X   loudness, 0 .. 1 of full scale (default 0.5)
  -h, --help   this text

Example:
  qxtool tone sounds/beep.wav --hz 660 --ms 200
)";

constexpr const char* CatalogueHelp = R"(Usage: qxtool catalogue [--markdown]

Lists every parameter name a training reads, with its store (S scenario, P stage
phrases, C ball colours, G program settings), type, unit, default and effect.
Without options one tab-separated line a name; with --markdown the tables of the
user guide (docs/parameters.md).

Options:
  --markdown   Markdown tables, one per group of names
  -h, --help   this text

Example:
  qxtool catalogue | grep Speed
)";

bool IsHelp(const std::string& a) { return a == "-h" || a == "--help"; }

// Thrown by the argument parsers. RunQxtool catches it and prints Message followed by the failing
// command's help.
struct TUsageError {
    std::string Message;
};

// Program arguments are UTF-8; the system's paths are Windows-1251.
std::string SystemPath(const std::string& arg, bool* ok) { return qx::FromFsPath(arg, ok); }

// Files and the one folder option of build and csv.
struct TFileArgs {
    std::vector<std::string> Files;
    std::optional<std::string> Output;
};

// Starts at index 1 because index 0 is the command. -o or --output takes the next argument, and
// the last one given wins. Any other argument starting with '-' and longer than one character is
// an unknown option, so a lone "-" counts as a file.
TFileArgs ParseFileArgs(const std::vector<std::string>& args) {
    TFileArgs r;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) throw TUsageError{a + " needs a folder"};
            r.Output = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            throw TUsageError{"unknown option " + a};
        } else {
            r.Files.push_back(a);
        }
    }
    return r;
}

// Converts the folder name and makes sure the folder exists. On either failure, ok is set false
// after an error line on err. The returned name ends in a separator, so file names are appended
// directly.
std::string OutputFolder(const std::string& utf8, std::ostream& err, bool& ok) {
    std::string folder = qx::WithTrailingSlash(SystemPath(utf8, &ok));
    if (!ok) err << utf8 << ": error: the folder name has characters outside Windows-1251\n";
    else if (!qx::ForceDirectories(folder)) {
        err << utf8 << ": error: cannot make the folder\n";
        ok = false;
    }
    return folder;
}

// Builds each source on its own: a failing source is reported and skipped, the others are still
// written, and any failure makes the exit code ExitBadInput. ballTexts is only passed on to
// CheckScenario.
int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, TBallTextLooks* ballTexts) {
    const TFileArgs a = ParseFileArgs(args);
    if (a.Files.empty()) throw TUsageError{"build needs at least one source file"};
    bool ok = true;
    // The output folder is made before any source is read. Without -o it is the current folder.
    const std::string folder = OutputFolder(a.Output.value_or("."), err, ok);
    if (!ok) return ExitBadInput;

    int rc = ExitOk;
    // Keyed by the upper-cased file name, so two sources whose names differ only in letter case
    // are caught before the second overwrites the first.
    std::map<std::string, std::string> written; // file name -> source
    for (const std::string& file : a.Files) {
        try {
            bool pathOk = true;
            const std::string path = SystemPath(file, &pathOk);
            std::vector<uint8_t> bytes;
            // A name that does not convert counts as an unreadable file. TooLarge is reported
            // separately so the message can state the scenario size limit.
            const qx::TReadStatus status =
                pathOk ? qx::ReadFileBounded(path, bytes, qx::filelimits::Scenario) : qx::TReadStatus::Failed;
            if (status == qx::TReadStatus::TooLarge)
                throw TSourceError("$", "the file is " + qx::TooLargeText(qx::filelimits::Scenario, "scenario source"));
            if (status != qx::TReadStatus::Ok) throw TSourceError("$", "cannot read the file");
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // A UTF-8 byte order mark is dropped before parsing.
            if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            TBuiltScenario built = BuildScenario(ParseJsonText(text));
            // Check warnings are appended after the builder's own. All of them are printed before
            // the name clash test, so a source refused there still shows its warnings.
            for (TWarning& w : CheckScenario(built.Scenario, ballTexts)) built.Warnings.push_back(std::move(w));
            for (const TWarning& w : built.Warnings) err << file << ": " << w.Path << ": warning: " << w.Message << "\n";
            const std::string key = qx::UpperCaseRu(built.FileName);
            // A clash is an error of the later source only; the file already written for the
            // earlier one stays.
            if (const auto it = written.find(key); it != written.end())
                throw TSourceError("$", "gives the file name \"" + FromSystemText(built.FileName) + "\" that " +
                                            it->second + " gave already");
            written[key] = file;
            const std::string target = folder + built.FileName;
            // built.Version carries the version the source named, so older sources are saved in
            // their own layout.
            built.Scenario.SaveToFile(target, built.Version);
            out << qx::ToFsPath(target) << "\n";
        } catch (const TSourceError& e) {
            err << file << ": " << e.Path() << ": error: " << e.Message() << "\n";
            rc = ExitBadInput;
        } catch (const qx::FileWriteError& e) {
            err << file << ": error: " << e.what() << "\n";
            rc = ExitBadInput;
        }
    }
    return rc;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Exactly one argument after the command, and it must not look like an option; a lone "-" is
    // accepted as the file.
    if (args.size() != 2 || (args[1].size() > 1 && args[1][0] == '-')) throw TUsageError{"dump takes one file"};
    const std::string& file = args[1];
    try {
        bool ok = true;
        const std::string path = SystemPath(file, &ok);
        if (!ok) throw TDumpError("the file name has characters outside Windows-1251");
        std::string warning;
        // Failures come as TDumpError, including the one thrown above for a name that does not
        // convert, and give ExitBadInput. A warning is printed on err after the JSON is on out.
        const TJson j = DumpFile(path, &warning);
        out << FormatJson(j);
        if (!warning.empty()) err << file << ": warning: " << warning << "\n";
        return ExitOk;
    } catch (const TDumpError& e) {
        err << file << ": error: " << e.what() << "\n";
        return ExitBadInput;
    }
}

// Loads the protocol named by a program argument; says so on err when it does not load.
bool LoadProtocolArg(const std::string& file, qx::TQuorixProtocol& p, std::ostream& err) {
    bool pathOk = true;
    const std::string path = SystemPath(file, &pathOk);
    // The size is checked before loading, so an oversized file is refused without being read. A
    // name that does not convert skips this check and fails below as Missing.
    if (pathOk && qx::GetFileSize(path) > qx::filelimits::Protocol) {
        err << file << ": error: the file is " << qx::TooLargeText(qx::filelimits::Protocol, "protocol") << "\n";
        return false;
    }
    const qx::TLoadError why = pathOk ? p.Load(path) : qx::TLoadError{qx::TLoadCause::Missing};
    // A TLoadError tests false on success. Damaged stores still load and are only warnings.
    if (!why) {
        if (p.ParametersDamaged) err << file << ": warning: the parameter store is damaged; its parameters are empty\n";
        if (p.ResultsDamaged) err << file << ": warning: the results store is damaged; its events are empty\n";
        return true;
    }
    err << file << ": error: the protocol does not load: " << qx::LoadErrorTextEn(why) << "\n";
    return false;
}

// False, said on err, when the output would replace one of the inputs or a file of the system.
bool OutputAllowed(const char* command, const std::string& fsPath, const qx::TOutputGuard& guard, std::ostream& err) {
    const qx::TOutputClash clash = guard.Check(fsPath);
    if (clash == qx::TOutputClash::None) return true;
    err << "qxtool " << command << ": " << fsPath << " " << qx::OutputClashText(clash)
        << "; it is not replaced (choose another output name)\n";
    return false;
}

// Works in two passes. First, every report name is derived from the headers alone and checked
// against the guard, so a clash ends the command with ExitUsage before anything is written. Then
// each protocol is loaded, its report staged in one batch, and everything is committed at the end.
int Csv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const TFileArgs a = ParseFileArgs(args);
    if (a.Files.empty()) throw TUsageError{"csv needs at least one protocol file"};
    if (!a.Output) throw TUsageError{"csv needs the output folder (-o DIR)"};
    bool ok = true;
    const std::string folder = OutputFolder(*a.Output, err, ok);
    if (!ok) return ExitBadInput;

    const qx::TOutputGuard guard(a.Files);
    // The names come from the heads, so a name that would replace something is found
    // before the first report is written.
    {
        // Its own TExportNames, separate from the one the writing pass uses. A protocol whose
        // header does not read, or whose name does not convert, is skipped in this check.
        qx::TExportNames names;
        for (const std::string& file : a.Files) {
            bool pathOk = true;
            qx::TProtocolHeader h;
            if (!qx::ReadProtocolHeader(SystemPath(file, &pathOk), h) || !pathOk) continue;
            const std::string target =
                folder + names.Next(h.GroupName, h.UserName, h.ScenarioCategory + " - " + h.ScenarioName, h.FinishTime, ".csv");
            if (!OutputAllowed("csv", qx::ToFsPath(target), guard, err)) return ExitUsage;
        }
    }
    int rc = ExitOk;
    qx::TExportNames names;
    // Flushed together: a flush per report made the batch grow faster than its count.
    qx::TAtomicFileBatch reports;
    std::unordered_map<std::string, std::string> sourceOf;
    for (const std::string& file : a.Files) {
        qx::TQuorixProtocol p;
        if (!LoadProtocolArg(file, p, err)) {
            rc = ExitBadInput;
            continue;
        }
        const std::string target =
            folder + names.Next(p.GroupName, p.UserName, p.ScenarioCategory + " - " + p.ScenarioName, p.FinishTime, ".csv");
        // Checked again with the name built from the fully loaded protocol.
        if (!OutputAllowed("csv", qx::ToFsPath(target), guard, err)) return ExitUsage;
        try {
            const std::string csv = p.CsvReport();
            reports.Write(target, csv.data(), csv.size());
            // Remembered so that a failure at commit is reported under the protocol it came from.
            sourceOf[target] = file;
        } catch (const qx::FileWriteError& e) {
            err << file << ": error: " << e.what() << "\n";
            rc = ExitBadInput;
        }
    }
    // Errors from the commit are printed first, then only the paths reported as written go on out.
    const qx::TAtomicFileBatch::TResult written = reports.Commit();
    for (const qx::TAtomicFileBatch::TFailure& f : written.Failed) {
        err << sourceOf[f.Path] << ": error: " << f.Error.what() << "\n";
        rc = ExitBadInput;
    }
    for (const std::string& target : written.Written) out << qx::ToFsPath(target) << "\n";
    return rc;
}

// Declared ahead because Export uses it. It reads the value after args[i] and moves i onto it.
double NumberArg(const std::vector<std::string>& args, size_t& i, double lo, double hi);

// Options may appear in any order among the files. Exactly one of -o and --sqlite is required, and
// --screen-cm and --distance-cm come as a pair.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<std::string> csv, sqlite;
    std::optional<double> screenCm, distanceCm, screenPx;
    bool trials = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--with-trials") {
            trials = true;
        } else if (a == "--screen-cm") {
            screenCm = NumberArg(args, i, 1, 10000);
        } else if (a == "--distance-cm") {
            distanceCm = NumberArg(args, i, 1, 100000);
        } else if (a == "--screen-px") {
            // Rounded to a whole pixel count; 1366.6 becomes 1367.
            screenPx = std::round(NumberArg(args, i, 16, 65536));
        } else if (a == "-o" || a == "--output" || a == "--sqlite") {
            if (i + 1 >= args.size()) throw TUsageError{a + " needs a file"};
            (a == "--sqlite" ? sqlite : csv) = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            throw TUsageError{"unknown option " + a};
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) throw TUsageError{"export needs at least one protocol file"};
    if (csv.has_value() == sqlite.has_value()) throw TUsageError{"export needs either -o FILE or --sqlite FILE"};
    if (screenCm.has_value() != distanceCm.has_value())
        throw TUsageError{"--screen-cm and --distance-cm go together"};
    qx::TScreenGeometry screen;
    // With both sizes given, the launcher's settings are not read, and the pixel width defaults to
    // 1366.
    if (screenCm) {
        screen = {*screenCm, *distanceCm, static_cast<int>(screenPx.value_or(1366))};
    } else {
        // Otherwise the geometry comes from the stored settings. --screen-px replaces the stored
        // width, and 1366 fills in when neither gives one.
        qx::TSettingsSession settings;
        settings.Load();
        screen = qx::ScreenGeometryOf(settings.Store());
        if (screenPx || screen.WidthPixels == 0) screen.WidthPixels = static_cast<int>(screenPx.value_or(1366));
    }
    const qx::TOutputGuard guard(files);
    // For CSV, both the events file and the trainings file beside it are checked, all before the
    // writer is made.
    for (const std::string& output : csv ? std::vector<std::string>{*csv, qx::TrainingsCsvPath(*csv)}
                                         : std::vector<std::string>{*sqlite})
        if (!OutputAllowed("export", output, guard, err)) return ExitUsage;
    const std::unique_ptr<qx::TDatasetWriter> writer =
        csv ? qx::MakeCsvDatasetWriter(*csv, screen) : qx::MakeSqliteDatasetWriter(*sqlite, screen);
    int rc = ExitOk;
    for (const std::string& file : files) {
        qx::TQuorixProtocol p;
        if (!LoadProtocolArg(file, p, err)) {
            rc = ExitBadInput;
            continue;
        }
        // The editor's trial runs are no one's training.
        if (!trials && p.UserName == qx::TrialUserName()) {
            err << file << ": left out: a trial run of the editor (--with-trials takes it in)\n";
            continue;
        }
        // A false from Add ends the loop. Finish below still decides the result and prints the
        // writer's Error on failure.
        if (!writer->Add(qx::ExtractFileName(SystemPath(file, nullptr)), p)) break;
    }
    if (!writer->Finish()) {
        err << (csv ? *csv : *sqlite) << ": error: " << writer->Error() << "\n";
        return ExitBadInput;
    }
    // On success, both CSV paths or the database path go on out. rc still carries ExitBadInput
    // from protocols that did not load.
    out << (csv ? *csv + "\n" + qx::TrainingsCsvPath(*csv) : *sqlite) << "\n";
    return rc;
}

// The negated test also rejects a NaN, should TextToFloat give one. Example: "--hz 10" against the
// range 20 .. 20000 throws a usage error naming that range.
double NumberArg(const std::vector<std::string>& args, size_t& i, double lo, double hi) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) throw TUsageError{name + " needs a number"};
    const std::string& v = args[++i];
    double x = 0;
    try {
        x = qx::TextToFloat(v);
    } catch (const qx::ConvertError&) {
        throw TUsageError{name + " needs a number, got \"" + v + "\""};
    }
    if (!(x >= lo && x <= hi))
        throw TUsageError{name + " must be within " + qx::FloatToText(lo) + " .. " + qx::FloatToText(hi)};
    return x;
}

// Options and a single file name in any order; a second name is a usage error. ms is truncated to
// int for MakeToneWav, so 150.7 becomes 150.
int Tone(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    double hz = 880, ms = 150, volume = 0.5;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--hz") hz = NumberArg(args, i, 20, 20000);
        else if (args[i] == "--ms") ms = NumberArg(args, i, 1, 1400);
        else if (args[i] == "--volume") volume = NumberArg(args, i, 0, 1);
        else if (args[i].size() > 1 && args[i][0] == '-') throw TUsageError{"unknown option " + args[i]};
        else if (file) throw TUsageError{"tone writes one file"};
        else file = args[i];
    }
    if (!file) throw TUsageError{"tone needs a file name"};
    try {
        bool ok = true;
        const std::string path = SystemPath(*file, &ok);
        // A name that does not convert is thrown as a write error so it gets the same report as
        // other write failures.
        if (!ok) throw qx::FileWriteError("the file name has characters outside Windows-1251");
        const std::string dir = qx::ExtractFileDir(path);
        // The folder is made only when the name has one; a bare file name goes to the current
        // folder.
        if (!dir.empty()) qx::ForceDirectories(dir);
        qx::WriteFileAtomic(path, MakeToneWav(hz, static_cast<int>(ms), volume));
        out << *file << "\n";
        return ExitOk;
    } catch (const qx::FileWriteError& e) {
        err << *file << ": error: " << e.what() << "\n";
        return ExitBadInput;
    }
}

// Any argument other than --markdown is a usage error. The error stream is not used.
int Catalogue(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    bool markdown = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--markdown") markdown = true;
        else throw TUsageError{"unknown argument " + args[i]};
    }
    out << (markdown ? CatalogueMarkdown() : CatalogueText());
    return ExitOk;
}

// One dispatch row: the name matched against the first argument, its help text, and the function
// that runs it.
struct TCommand {
    const char* Name;
    const char* Help;
    int (*Run)(const std::vector<std::string>&, std::ostream&, std::ostream&, TBallTextLooks*);
};

// A command that measures no texts.
template <int (*Command)(const std::vector<std::string>&, std::ostream&, std::ostream&)>
int Unmeasured(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, TBallTextLooks*) {
    // Fits a three-stream command to the table's signature by dropping the ball-text pointer.
    return Command(args, out, err);
}

// Searched in this order by RunQxtool. Only build receives the ballTexts pointer.
const TCommand Commands[] = {
    {"build", BuildHelp, Build},
    {"dump", DumpHelp, Unmeasured<Dump>},
    {"csv", CsvHelp, Unmeasured<Csv>},
    {"export", ExportHelp, Unmeasured<Export>},
    {"tone", ToneHelp, Unmeasured<Tone>},
    {"simulate", SimulateHelp, Unmeasured<Simulate>},
    {"catalogue", CatalogueHelp, Unmeasured<Catalogue>},
};

} // namespace

// args[0] is the command or a top-level option, not the program name.
int RunQxtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, TBallTextLooks* ballTexts) {
    // No arguments count as wrong usage, so the main help goes to err. -h or --help below prints
    // it on out as success.
    if (args.empty()) {
        err << MainHelp;
        return ExitUsage;
    }
    if (IsHelp(args[0])) {
        out << MainHelp;
        return ExitOk;
    }
    if (args[0] == "--version") {
        out << "qxtool (Quorix) " << qx::ProgramVersion() << "\n";
        return ExitOk;
    }
    for (const TCommand& c : Commands) {
        if (args[0] != c.Name) continue;
        // Help wins over everything: any argument equal to -h or --help, in any position, prints
        // the command's help and runs nothing.
        for (const std::string& a : args)
            if (IsHelp(a)) {
                out << c.Help;
                return ExitOk;
            }
        try {
            // Only usage errors and out-of-memory are caught here; any other exception leaves
            // RunQxtool.
            return c.Run(args, out, err, ballTexts);
        } catch (const TUsageError& e) {
            err << "qxtool " << c.Name << ": " << e.Message << "\n\n" << c.Help;
            return ExitUsage;
        } catch (const std::bad_alloc&) {
            err << "qxtool " << c.Name << ": error: out of memory (the input is too large to handle)\n";
            return ExitBadInput;
        }
    }
    // Reached when no table row matches the first argument.
    err << "qxtool: unknown command \"" << args[0] << "\"\n\n" << MainHelp;
    return ExitUsage;
}

} // namespace qxtool
