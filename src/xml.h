#pragma once

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlNode;

// The one way into XML files: the configuration, macros, music list, map descriptions,
// particles, model definitions and GUI forms are all read through these two classes.
namespace XML {

// One element of a loaded document (or the document itself, for the root node). A node owns
// every child wrapper it hands out, so deleting the root frees all nodes found below it.
class Node {
 public:
  explicit Node(TiXmlNode* node) : node_(node) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // The index-th child element called name (0 is the first); null when there is none, or
  // cXMLException "Node was not found." when the caller needs it.
  Node* FindNode(const std::string& name, int index = 0, bool required = false);
  // Every child element called name, in document order.
  std::vector<Node*> FindNodes(const std::string& name);

  // The element's text converted: "0x" starts a hexadecimal number, anything else is read
  // as a decimal number up to its first non-digit. No text gives 0, false or "".
  int AsInteger() const;
  // True when the text holds a "1" anywhere or equals "true" in any case.
  bool AsBool() const;
  std::string AsString() const;
  double AsFloat() const;
  // The text of the first child element called name, "" when there is none.
  std::string FindString(const std::string& name) const;
  // The first child element called name read as AsInteger reads it; absent when there is none.
  int FindInteger(const std::string& name, int absent = 0) const;
  // The first child element called name read as a float; absent when there is none, and 0 when
  // its text is no number or one beyond what a float holds (so no cast of it is undefined).
  float FindFloat(const std::string& name, float absent = 0) const;

  // Whether the element has that attribute; integer values may be written #FF or 0xFF too.
  bool LookupAttribute(const std::string& name, int& value) const;
  bool LookupAttribute(const std::string& name, std::string& value) const;

 private:
  const char* Text() const;

  TiXmlNode* node_;
  std::vector<std::unique_ptr<Node>> children_;
};

// Loads and owns one parsed document; nodes taken from it must not outlive it.
class Parser {
 public:
  Parser();
  virtual ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Throws cXMLException with the parser's description when the file cannot be read or parsed.
  void LoadFile(const std::string& path);
  // A node wrapping the whole document: its children are the top-level elements.
  std::unique_ptr<Node> GetRootNode();
  // Loads the file and finds its top-level element called name; null when the file cannot be
  // read or parsed or has no such element. The element lives as long as the parser.
  Node* LoadElement(const std::string& path, const std::string& name);

 private:
  std::unique_ptr<TiXmlDocument> document_;
  std::unique_ptr<Node> root_;
};

}  // namespace XML
