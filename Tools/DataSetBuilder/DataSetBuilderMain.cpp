// zedi-dataset: builds an image-target data set (NAME.xml and NAME.dat)
// from pictures.
//
//   zedi-dataset --name NAME --target TARGET=IMAGE:WIDTH [--target ...]
//                [--button TARGET/BUTTON=left,top,right,bottom[,SENSITIVITY]]
//                [--multi NAME=PART:tx,ty,tz:ax,ay,az,degrees[+PART:...]] [--key PRIVATE.pem]
//                --out DIR
//
// With --key the archive is signed with that RSA-2048 private key; without
// it the archive is unsigned and the library refuses to load it.

#include "Tools/Common/ToolUsage.h"
#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "Tools/DataSetWriter/ArchiveSigner.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

const ToolUsage kUsage = {
    "zedi-dataset",
    "--name NAME --target TARGET=IMAGE:WIDTH [--target ...] [--button TARGET/BUTTON=left,top,right,bottom[,high|medium|low]]\n"
    "       [--multi NAME=PART:tx,ty,tz:ax,ay,az,degrees[+PART:...]] [--key PRIVATE.pem] --out DIR",
    "Builds an image-target data set (DIR/NAME.xml and DIR/NAME.dat) from PNG, JPEG or PGM\n"
    "pictures with the library's own keypoint extraction; with --key the archive is signed.",
    "  --name NAME                    the data set's name (required)\n"
    "  --target TARGET=IMAGE:WIDTH    a target, its picture and its width in scene units (one or more)\n"
    "  --button TARGET/BUTTON=l,t,r,b[,high|medium|low]\n"
    "                                 a virtual button on a target (default sensitivity low)\n"
    "  --multi NAME=PART:t:axis,deg[+PART:...]\n"
    "                                 a multi target of the given parts and their poses\n"
    "  --key PRIVATE.pem              the RSA-2048 key the archive is signed with (default: unsigned)\n"
    "  --out DIR                      where the files go (required)\n",
    "zedi-dataset --name Demo --target stones=stones.png:150 --key publisher-private.pem --out Data/DataSets"};

// Exactly count numbers separated by commas.
bool ReadNumbers(const std::string& text, size_t count, float* out)
{
    std::istringstream stream(text);
    for (size_t i = 0; i < count; ++i) {
        char separator = ',';
        if (!(stream >> out[i]) || (i + 1 < count && (!(stream >> separator) || separator != ','))) {
            return false;
        }
    }
    return stream.eof() || stream.peek() == EOF;
}

bool ParseTarget(const std::string& text, DataSetBuilder::TargetRequest* target)
{
    const size_t equals = text.find('=');
    const size_t colon = text.rfind(':');
    if (equals == std::string::npos || colon == std::string::npos || colon < equals) {
        return false;
    }
    target->name = text.substr(0, equals);
    target->picturePath = text.substr(equals + 1, colon - equals - 1);
    return ReadNumbers(text.substr(colon + 1), 1, &target->width) && target->width > 0.0f;
}

bool ParseButton(const std::string& text, DataSetBuilder::DataSetRequest* request)
{
    const size_t slash = text.find('/');
    const size_t equals = text.find('=');
    if (slash == std::string::npos || equals == std::string::npos || equals < slash) {
        return false;
    }
    const std::string targetName = text.substr(0, slash);
    DataSetWriter::VirtualButtonEntry button;
    button.name = text.substr(slash + 1, equals - slash - 1);
    std::string numbers = text.substr(equals + 1);
    const size_t comma = numbers.find_last_of(',');
    if (comma != std::string::npos && std::isalpha(static_cast<unsigned char>(numbers[comma + 1]))) {
        button.sensitivity = numbers.substr(comma + 1);
        numbers.resize(comma);
    }
    if (button.name.empty() || !ReadNumbers(numbers, 4, button.rectangle)) {
        return false;
    }
    for (DataSetBuilder::TargetRequest& target : request->targets) {
        if (target.name == targetName) {
            target.buttons.push_back(button);
            return true;
        }
    }
    return false;
}

bool ParseMulti(const std::string& text, DataSetWriter::MultiTargetEntry* multi)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    multi->name = text.substr(0, equals);
    std::istringstream parts(text.substr(equals + 1));
    std::string part;
    while (std::getline(parts, part, '+')) {
        const size_t first = part.find(':');
        const size_t second = part.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            return false;
        }
        DataSetWriter::MultiTargetPartEntry entry;
        entry.name = part.substr(0, first);
        if (!ReadNumbers(part.substr(first + 1, second - first - 1), 3, entry.translation) ||
            !ReadNumbers(part.substr(second + 1), 4, entry.axisAngle)) {
            return false;
        }
        multi->parts.push_back(entry);
    }
    return !multi->name.empty() && !multi->parts.empty();
}

} // namespace

int main(int argc, char** argv)
{
    DataSetBuilder::DataSetRequest request;
    std::string signingKeyPath;
    std::vector<std::string> buttons;
    AnswerHelp(kUsage, argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* const options[] = {"--name", "--out", "--key", "--target", "--button", "--multi"};
        if (std::find(std::begin(options), std::end(options), option) == std::end(options))
            RefuseCommandLine(kUsage, (IsOption(argv[i]) ? "unknown option " : "unexpected argument ") + option);
        const std::string value = TakeValue(kUsage, argc, argv, i);
        bool understood = true;
        if (option == "--name") {
            request.name = value;
        } else if (option == "--out") {
            request.outputFolder = value;
        } else if (option == "--key") {
            signingKeyPath = value;
        } else if (option == "--target") {
            request.targets.emplace_back();
            understood = ParseTarget(value, &request.targets.back());
        } else if (option == "--button") {
            buttons.push_back(value);
        } else if (option == "--multi") {
            request.multiTargets.emplace_back();
            understood = ParseMulti(value, &request.multiTargets.back());
        }
        if (!understood)
            RefuseCommandLine(kUsage, "cannot use " + option + " " + value);
    }
    for (const std::string& button : buttons) {
        if (!ParseButton(button, &request)) {
            std::fprintf(stderr, "zedi-dataset: cannot use --button %s\n", button.c_str());
            return 2;
        }
    }
    if (request.name.empty() || request.outputFolder.empty() || request.targets.empty())
        RefuseCommandLine(kUsage, "--name, --out and a --target are needed");
    std::string error;
    // A key that cannot sign is a bad option, found before anything is built.
    DataSetWriter::ArchiveSigningKey key;
    if (!signingKeyPath.empty() && !key.Read(signingKeyPath, &error)) {
        std::fprintf(stderr, "zedi-dataset: %s\n", error.c_str());
        return 2;
    }
    if (!DataSetBuilder::BuildDataSet(request, &error, signingKeyPath)) {
        std::fprintf(stderr, "zedi-dataset: %s\n", error.c_str());
        return 1;
    }
    if (signingKeyPath.empty()) {
        std::fprintf(stderr, "zedi-dataset: warning: no --key given, the archive is unsigned and will not load\n");
    }
    std::printf("%s/%s.xml\n%s/%s.dat\n", request.outputFolder.c_str(), request.name.c_str(),
                request.outputFolder.c_str(), request.name.c_str());
    return 0;
}
