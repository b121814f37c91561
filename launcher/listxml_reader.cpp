#include "listxml_reader.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <utility>

namespace vardeno {
namespace {

// A text beyond this is cut: no machine's title comes near, and a hostile answer gains nothing.
constexpr std::size_t kLongestText = 1024;

// Where the reading is: the depth of each level below the root that matters.
enum class Depth { Root = 1, Machine = 2, Detail = 3 };

bool Is(const XML_Char* name, const char* wanted) {
  return std::strcmp(name, wanted) == 0;
}

bool IsMachineElement(const XML_Char* name) {
  return Is(name, "machine") || Is(name, "game");
}

DriverStatus StatusOf(const XML_Char* word) {
  if (Is(word, "good")) {
    return DriverStatus::Good;
  }
  if (Is(word, "imperfect")) {
    return DriverStatus::Imperfect;
  }
  if (Is(word, "preliminary")) {
    return DriverStatus::Preliminary;
  }
  return DriverStatus::Unknown;
}

std::string Cut(const XML_Char* text) {
  return std::string(text, strnlen(text, kLongestText));
}

}  // namespace

class ListXmlReader::Parser {
 public:
  explicit Parser(MachineRead machineRead)
      : machineRead_(std::move(machineRead)), parser_(XML_ParserCreate("UTF-8")) {
    if (parser_ == nullptr) {
      return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &Parser::ElementStarted, &Parser::ElementEnded);
    XML_SetCharacterDataHandler(parser_, &Parser::TextRead);
  }
  ~Parser() {
    if (parser_ != nullptr) {
      XML_ParserFree(parser_);
    }
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  bool Take(std::string_view piece, bool last) {
    if (parser_ == nullptr || failed_) {
      return false;
    }
    while (!piece.empty() || last) {
      const int length = static_cast<int>(std::min<std::size_t>(piece.size(), INT_MAX));
      const bool lastPart = last && static_cast<std::size_t>(length) == piece.size();
      if (XML_Parse(parser_, piece.data(), length, lastPart ? 1 : 0) != XML_STATUS_OK) {
        failed_ = true;
        return false;
      }
      piece.remove_prefix(static_cast<std::size_t>(length));
      if (lastPart) {
        break;
      }
    }
    return true;
  }

 private:
  static void XMLCALL ElementStarted(void* self, const XML_Char* name,
                                     const XML_Char** attributes) {
    static_cast<Parser*>(self)->Started(name, attributes);
  }
  static void XMLCALL ElementEnded(void* self, const XML_Char* name) {
    static_cast<Parser*>(self)->Ended(name);
  }
  static void XMLCALL TextRead(void* self, const XML_Char* text, int length) {
    static_cast<Parser*>(self)->Text(std::string_view(text, static_cast<std::size_t>(length)));
  }

  void Started(const XML_Char* name, const XML_Char** attributes) {
    ++depth_;
    if (depth_ == static_cast<int>(Depth::Machine)) {
      inMachine_ = IsMachineElement(name);
      if (inMachine_) {
        StartMachine(attributes);
      }
    } else if (depth_ == static_cast<int>(Depth::Detail) && inMachine_) {
      StartDetail(name, attributes);
    }
  }

  void Ended(const XML_Char* /*name*/) {
    if (depth_ == static_cast<int>(Depth::Detail)) {
      text_ = nullptr;
    } else if (depth_ == static_cast<int>(Depth::Machine) && inMachine_) {
      inMachine_ = false;
      if (!name_.empty()) {
        machineRead_(name_, std::move(facts_));
      }
    }
    --depth_;
  }

  void Text(std::string_view text) {
    if (text_ != nullptr) {
      text_->append(text.substr(0, kLongestText - std::min(kLongestText, text_->size())));
    }
  }

  void StartMachine(const XML_Char** attributes) {
    name_.clear();
    facts_ = MachineFacts{};
    facts_.known = true;
    for (const XML_Char** at = attributes; at[0] != nullptr; at += 2) {
      const XML_Char* key = at[0];
      const XML_Char* value = at[1];
      if (Is(key, "name")) {
        name_ = Cut(value);
      } else if (Is(key, "cloneof")) {
        facts_.cloneOf = Cut(value);
      } else if (Is(key, "romof")) {
        facts_.romOf = Cut(value);
      } else if (Is(key, "isbios")) {
        facts_.isBios = Is(value, "yes");
      } else if (Is(key, "isdevice")) {
        facts_.isDevice = Is(value, "yes");
      } else if (Is(key, "ismechanical")) {
        facts_.isMechanical = Is(value, "yes");
      } else if (Is(key, "runnable")) {
        facts_.runnable = !Is(value, "no");
      }
    }
  }

  void StartDetail(const XML_Char* name, const XML_Char** attributes) {
    if (Is(name, "description")) {
      text_ = &facts_.title;
    } else if (Is(name, "year")) {
      text_ = &facts_.year;
    } else if (Is(name, "manufacturer")) {
      text_ = &facts_.maker;
    } else if (Is(name, "driver")) {
      for (const XML_Char** at = attributes; at[0] != nullptr; at += 2) {
        if (Is(at[0], "status")) {
          facts_.status = StatusOf(at[1]);
        }
      }
    }
    if (text_ != nullptr) {
      text_->clear();
    }
  }

  MachineRead machineRead_;
  XML_Parser parser_;
  bool failed_ = false;
  int depth_ = 0;
  bool inMachine_ = false;
  std::string name_;
  MachineFacts facts_;
  // The fact that the text being read goes to, if any.
  std::string* text_ = nullptr;
};

ListXmlReader::ListXmlReader(MachineRead machineRead)
    : parser_(std::make_unique<Parser>(std::move(machineRead))) {}

ListXmlReader::~ListXmlReader() = default;

bool ListXmlReader::Take(std::string_view piece) {
  return parser_->Take(piece, false);
}

bool ListXmlReader::End() {
  return parser_->Take({}, true);
}

}  // namespace vardeno
