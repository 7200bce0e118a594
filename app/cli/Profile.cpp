// deepfold-cli profile: look into and change a player's profile (the preference store), for testers.
#include <charconv>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/cli/Commands.h"
#include "app/cli/profile/CloudTransfer.h"
#include "app/cli/profile/ProfileStore.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/util/SecurePlayerPrefs.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;
using engine::PlayerPrefs;
using larkspur::fennel::util::SecurePlayerPrefs;

// Reads and changes the preference store through a set of sub-commands, each with its own help
// text, handler and command record. The local handlers share one path: open a ProfileStore, work
// through the static PlayerPrefs or SecurePlayerPrefs calls, and, if they changed something, save
// explicitly. The two cloud handlers pass everything on to RunCloudTransfer instead. Those static
// calls take no store argument, so the ProfileStore has to be opened first and stay alive until
// the handler is done. The exit status follows the step that failed: bad input gives the usage
// status, a missing key or failed save the problem status.
constexpr const char* kProfileOptions[] = {"--profile", "--data"};
// The value-taking options of the secure sub-commands, handed to Operands to set them apart from
// KEY and VALUE. Both lists have to agree with the option lists in the command records at the end.
constexpr const char* kSecureOptions[] = {"--profile", "--data"};

// A raw string ends at the first closing parenthesis that is directly followed by a double quote,
// so none of these help texts may contain that pair. The sub-commands stand in the same order as
// in kProfileCommand.
constexpr const char* kHelp = R"(usage: deepfold-cli profile SUB-COMMAND [OPTIONS]

Looks into and changes a player's profile: the preference store the game
saves into (prefs.sqlite3 in the profile folder).

sub-commands:
  show                    every key with its value, as one JSON object
  get KEY                 the value of one key
  set KEY VALUE           store a value (a text; --int or --float for numbers)
  secure-get KEY          a value of the enciphered store
  secure-set KEY VALUE    store a text in the enciphered store
  reset                   delete every key
  cloud-save              send the whole save to the saved-games service
  cloud-load              take the whole save from the saved-games service

`deepfold-cli profile SUB-COMMAND --help` tells more about one.

options of every sub-command:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder with the settings (default: the game's own data;
                  read by secure-get, secure-set, cloud-save and cloud-load)
)";

// What this promises about odd values is kept in two places: null for a fraction that is not a
// number comes from ToJson and the JSON writer, U+FFFD from the error handler RunShow gives to
// dump.
constexpr const char* kShowHelp = R"(usage: deepfold-cli profile show [--profile DIR] [--data DIR]

Prints every key of the profile with its value as stored, as one JSON object
on one line, keys in key order: whole numbers and fractions as JSON numbers
(a fraction that is not a number as null), texts as JSON strings (bytes that
are not UTF-8 as U+FFFD). The save data's JSON texts stay texts.

options:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder (not read by this sub-command)

exit status: 0 done, 1 the profile cannot be opened, 2 bad arguments or no such folder
)";

constexpr const char* kGetHelp = R"(usage: deepfold-cli profile get KEY [--profile DIR] [--data DIR]

Prints the value stored under KEY on one line: a text as it is, a number in
decimal.

options:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder (not read by this sub-command)

exit status: 0 done, 1 no such key or the profile cannot be opened,
2 bad arguments or no such folder
)";

// The limits given for --int are those of a 32-bit int, which ParseWhole enforces by refusing a
// number that overflows.
constexpr const char* kSetHelp = R"(usage: deepfold-cli profile set KEY VALUE [--int | --float] [--profile DIR] [--data DIR]

Stores VALUE under KEY and saves the profile. VALUE is stored as a text unless
--int (a whole number from -2147483648 to 2147483647) or --float (a decimal
number such as 0.5 or 1E+20) asks for a number, as the game's own number
settings are kept.

options:
  --int           store VALUE as a whole number
  --float         store VALUE as a fraction (not nan or inf)
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder (not read by this sub-command)

exit status: 0 done, 1 the profile cannot be opened or saved,
2 bad arguments, a VALUE that is not such a number, or no such folder
)";

constexpr const char* kSecureGetHelp = R"(usage: deepfold-cli profile secure-get KEY [--profile DIR] [--data DIR]

Prints the text stored under KEY in the enciphered store (the key is found by
its enciphered name, the value deciphered), with the key and vector of the
settings in the data folder.

options:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder with the settings (default: the game's own data)

exit status: 0 done, 1 no such key, a value that does not decipher, the secure
store off for want of settings, or the profile cannot be opened;
2 bad arguments or no such folder
)";

constexpr const char* kSecureSetHelp = R"(usage: deepfold-cli profile secure-set KEY VALUE [--profile DIR] [--data DIR]

Stores the text VALUE under KEY in the enciphered store and saves the profile.

options:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder with the settings (default: the game's own data)

exit status: 0 done, 1 the secure store is off for want of settings, or the
profile cannot be opened or saved; 2 bad arguments or no such folder
)";

constexpr const char* kResetHelp = R"(usage: deepfold-cli profile reset [--profile DIR] [--data DIR]

Deletes every key of the profile and saves it: the game's next start is a
first start.

options:
  --profile DIR   the profile folder (default: the player's own)
  --data DIR      the data folder (not read by this sub-command)

exit status: 0 done, 1 the profile cannot be opened or saved, 2 bad arguments or no such folder
)";

constexpr const char* kCloudSaveHelp = R"(usage: deepfold-cli profile cloud-save [--profile DIR] [--cloud DIR] [--data DIR]

Starts the game on the profile as `deepfold` does (headless), sends the whole
save to the saved-games service as the options window's cloud button does, waits
for the service's answer and ends the game as it ends (which saves). On a
computer the saved-games service is a folder holding the file "saveddata".
Prints "cloud-save: done".

options:
  --profile DIR   the profile folder (default: the player's own)
  --cloud DIR     the saved-games folder (default: "cloud" beside the profile folder)
  --data DIR      the data folder the game reads (default: the game's own data)

exit status: 0 done, 1 the game did not start, the service failed or did not
answer, 2 bad arguments or no such folder
)";

constexpr const char* kCloudLoadHelp = R"(usage: deepfold-cli profile cloud-load [--profile DIR] [--cloud DIR] [--data DIR]

Starts the game on the profile as `deepfold` does (headless), takes the whole
save from the saved-games service as the options window's cloud button does,
lets the game apply it and save it, and ends the game as it ends. Prints
"cloud-load: done".

options:
  --profile DIR   the profile folder (default: the player's own)
  --cloud DIR     the saved-games folder (default: "cloud" beside the profile folder)
  --data DIR      the data folder the game reads (default: the game's own data)

The saved game must be a plain file (a symbolic link is not followed) of at
most 8 MiB holding a save of this game: a JSON object with a readable "player".

exit status: 0 done, 1 the game did not start, the service failed, sent no
save or one that is no save of this game (the reason is named), or did not
answer, 2 bad arguments or no such folder
)";

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.100000001.
std::string FloatText(float f) {
    // The longest shortest-form float, such as -1.17549435e-38, takes 15 characters, so the buffer
    // cannot run out and the error code needs no check.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the end has to come from r.ptr.
    return std::string(buf, r.ptr);
}

// Keeps the stored type visible: an int or float becomes a JSON number and a text a JSON string,
// so the text "5" and the number 5 look different in the output.
Json ToJson(const engine::PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return *i;
    if (const float* f = std::get_if<float>(&v)) {
        // Widening the float directly would print 0.1f as 0.10000000149011612. Going through its
        // shortest text gives "0.1", which is read as the double 0.1 and printed as 0.1. The texts
        // "nan" and "inf" are read back as such too.
        double d = 0;
        const std::string text = FloatText(*f);
        std::from_chars(text.data(), text.data() + text.size(), d);
        return d;  // the writer prints NaN and infinities as null
    }
    // The remaining case is a text. If the variant held anything else, std::get would throw.
    return std::get<std::string>(v);
}

// The plain counterpart of ToJson for a single value: a text comes out without quotes or escapes,
// and a float that is not a number as "nan" where show prints null.
std::string Text(const engine::PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v))
        return FloatText(*f);
    return std::get<std::string>(v);
}

// Whole refers to the text, not to the number: the parse must use up every character, and the
// template serves int and float alike. As an int, "12x" stops at the x and is refused,
// "2147483648" is out of range, and "+5" or " 5" fails because from_chars takes neither a plus
// sign nor leading spaces. After a refusal out may already have been changed, as "12x" leaves 12
// in it.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

int RunShow(const Args& args, std::ostream& out, std::ostream& err) {
    ProfileStore profile("deepfold-cli profile show");
    // Open gives the exit status itself, so the handlers pass it on unchanged.
    if (const int status = profile.Open(args, err); status != kExitOk)
        return status;
    // Made an object explicitly, because an empty profile would otherwise print null instead of
    // {}.
    Json all = Json::object();
    // ordered_json keeps the order of insertion, so the output follows the order in which All()
    // yields the keys.
    for (const auto& [key, value] : PlayerPrefs::All())
        all[key] = ToJson(value);
    // The -1 keeps everything on one line, and false leaves non-ASCII characters unescaped. With
    // replace, bytes that are not UTF-8 become U+FFFD; the default handler would throw on them.
    out << all.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    return kExitOk;
}

int RunGet(const Args& args, std::ostream& out, std::ostream& err) {
    // at(0) counts on the KEY operand declared in kGet, and would throw if there were none.
    const std::string key = args.Operands(kProfileOptions).at(0);
    ProfileStore profile("deepfold-cli profile get");
    if (const int status = profile.Open(args, err); status != kExitOk)
        return status;
    // Looks through all the entries instead of calling a typed getter, since the type is not known
    // beforehand and a missing key must not pass for a default value. The local has to outlive the
    // iterator into it.
    const auto all = PlayerPrefs::All();
    const auto it = all.find(key);
    if (it == all.end()) {
        err << "deepfold-cli profile get: no key '" << key << "' in the profile\n";
        return kExitProblems;
    }
    out << Text(it->second) << "\n";
    return kExitOk;
}

// Every check on the arguments comes before the profile is opened, so a refused value changes
// nothing. Success prints nothing.
int RunSet(const Args& args, std::ostream&, std::ostream& err) {
    const auto words = args.Operands(kProfileOptions);
    const std::string& key = words.at(0);
    const std::string& text = words.at(1);
    const bool asInt = args.Flag("--int");
    const bool asFloat = args.Flag("--float");
    constexpr const char* kTool = "deepfold-cli profile set";
    if (asInt && asFloat) {
        err << kTool << ": --int and --float exclude each other (see --help)\n";
        return kExitUsage;
    }
    if (key.empty()) {
        err << kTool << ": KEY is empty\n";
        return kExitUsage;
    }
    int i = 0;
    float f = 0;
    // The text is parsed only when the flag asks for it, so without --int or --float any text is
    // accepted, even one that looks like a number. With --int, "12.5" is refused because the parse
    // stops at the point.
    if (asInt && !ParseWhole(text, i)) {
        err << kTool << ": '" << text << "' is not a whole number from -2147483648 to 2147483647\n";
        return kExitUsage;
    }
    // from_chars reads "nan" and "inf" too, which no setting of the game can mean.
    if (asFloat && (!ParseWhole(text, f) || !std::isfinite(f))) {
        err << kTool << ": '" << text << "' is not a decimal number\n";
        return kExitUsage;
    }
    ProfileStore profile(kTool);
    if (const int status = profile.Open(args, err); status != kExitOk)
        return status;
    // The setter fixes the stored type, which get and show later go by: 5 stored with --int is
    // shown as 5, without it as "5".
    if (asInt)
        PlayerPrefs::SetInt(key, i);
    else if (asFloat)
        PlayerPrefs::SetFloat(key, f);
    else
        PlayerPrefs::SetString(key, text);
    // The change is not done with until Save succeeds, so its failure becomes the command's
    // status.
    return profile.Save(err) ? kExitOk : kExitProblems;
}

int RunSecureGet(const Args& args, std::ostream& out, std::ostream& err) {
    const std::string key = args.Operands(kSecureOptions).at(0);
    constexpr const char* kTool = "deepfold-cli profile secure-get";
    ProfileStore profile(kTool);
    // OpenSecure takes the place of Open here, because deciphering also needs the key and vector
    // from the settings in the data folder.
    if (const int status = profile.OpenSecure(args, err); status != kExitOk)
        return status;
    // Asked first, so that a key that is absent is reported differently from a value that cannot
    // be read.
    if (!SecurePlayerPrefs::HasKey(key)) {
        err << kTool << ": no secure key '" << key << "' in the profile\n";
        return kExitProblems;
    }
    std::optional<std::string> value;
    std::string why;
    {
        // The store's own line says why; it becomes part of this command's one line.
        engine::DebugLogCapture log;
        value = SecurePlayerPrefs::GetSecureValue(key);
        // back() needs at least one line, hence the check. When there are several, the last one is
        // used as the reason.
        if (!log.Lines().empty())
            why = log.Lines().back().text;
    }
    // A missing value counts as a failure when the store logged a reason for it. With no line
    // logged, an empty line is printed and the status is 0.
    if (!value && !why.empty()) {
        err << kTool << ": the value under '" << key << "' cannot be read: " << why << "\n";
        return kExitProblems;
    }
    out << value.value_or("") << "\n";
    return kExitOk;
}

int RunSecureSet(const Args& args, std::ostream&, std::ostream& err) {
    const auto words = args.Operands(kSecureOptions);
    ProfileStore profile("deepfold-cli profile secure-set");
    if (const int status = profile.OpenSecure(args, err); status != kExitOk)
        return status;
    SecurePlayerPrefs::SetString(words.at(0), words.at(1));
    // SetString gives no result to go by, so the entry is read back from the plain store under its
    // enciphered name and compared with the enciphered value. This relies on Encrypt giving the
    // same text for the same input. On a mismatch the function returns without calling Save.
    if (PlayerPrefs::GetString(SecurePlayerPrefs::Encrypt(words.at(0))) != SecurePlayerPrefs::Encrypt(words.at(1))) {
        err << "deepfold-cli profile secure-set: the key or value is not UTF-8 text\n";
        return kExitUsage;
    }
    return profile.Save(err) ? kExitOk : kExitProblems;
}

int RunReset(const Args& args, std::ostream&, std::ostream& err) {
    ProfileStore profile("deepfold-cli profile reset");
    if (const int status = profile.Open(args, err); status != kExitOk)
        return status;
    // Clears the opened store without asking for confirmation. The Save that follows makes it
    // last.
    PlayerPrefs::DeleteAll();
    return profile.Save(err) ? kExitOk : kExitProblems;
}

// Differs from RunCloudLoad in the direction alone. The args go along whole, so --cloud is read on
// the other side.
int RunCloudSave(const Args& args, std::ostream& out, std::ostream& err) {
    return RunCloudTransfer(CloudDirection::Save, args, out, err);
}

int RunCloudLoad(const Args& args, std::ostream& out, std::ostream& err) {
    return RunCloudTransfer(CloudDirection::Load, args, out, err);
}

// The braces go by position: value-taking options, flags, then operands. An empty pair holds the
// place of a list that is not needed, as in kGet, where it lets KEY land among the operands.
const Command kShow{"show", "every key with its value, as JSON", kShowHelp, &RunShow, {"--profile", "--data"}, {}};
const Command kGet{"get", "one key's value", kGetHelp, &RunGet, {"--profile", "--data"}, {}, {"KEY"}};
// The one sub-command with flags, the same two that RunSet asks for. Its operands are in the order
// in which RunSet reads them, KEY at 0 and VALUE at 1.
const Command kSet{"set", "store a value", kSetHelp, &RunSet, {"--profile", "--data"}, {"--int", "--float"}, {"KEY", "VALUE"}};
const Command kSecureGet{"secure-get", "one value of the enciphered store", kSecureGetHelp, &RunSecureGet,
                         {"--profile", "--data"}, {}, {"KEY"}};
const Command kSecureSet{"secure-set", "store a text in the enciphered store", kSecureSetHelp, &RunSecureSet,
                         {"--profile", "--data"}, {}, {"KEY", "VALUE"}};
const Command kReset{"reset", "delete every key", kResetHelp, &RunReset, {"--profile", "--data"}, {}};
// The cloud records accept --cloud in addition. The others leave it out, as they work on the local
// store alone.
const Command kCloudSave{"cloud-save", "send the whole save to the saved-games service", kCloudSaveHelp,
                         &RunCloudSave, {"--profile", "--cloud", "--data"}, {}};
const Command kCloudLoad{"cloud-load", "take the whole save from the saved-games service", kCloudLoadHelp,
                         &RunCloudLoad, {"--profile", "--cloud", "--data"}, {}};

}  // namespace

// The handler is null because the work lies with the sub-commands listed last. They are held by
// address, which stays valid because the records are static objects of this file.
const Command kProfileCommand{"profile", "look into and change a player's profile", kHelp, nullptr, {}, {}, {},
                              {&kShow, &kGet, &kSet, &kSecureGet, &kSecureSet, &kReset, &kCloudSave, &kCloudLoad}};

}  // namespace cli
