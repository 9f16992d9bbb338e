// The one JSON writer of the recorder, the engine and the native tools: objects and arrays
// written as they are made, the commas between their items put in by the writer.

#ifndef LIST_DEMO_JSON_H
#define LIST_DEMO_JSON_H

#include <string>
#include <vector>

// A JSON string. A "<" before "/" or "!" is escaped too, so that the text can stand inside the
// page's <script> element.
std::string json_string(const std::string& text);

class Json {
  public:
    Json& object();
    Json& array();
    // Ends the object or array open last.
    Json& end();
    // The key of the object's next item.
    Json& key(const char* name);
    Json& value(int number);
    Json& value(const std::string& text);
    Json& value(const char* text);
    Json& value(bool truth);
    Json& null();
    // A value already written as JSON.
    Json& raw(const std::string& json);
    // The next item, or the end of the open object or array, starts a line, after indent.
    Json& line(const char* indent = "");
    [[nodiscard]] const std::string& text() const;

  private:
    // Before an item: the comma after the one before, the line break asked for, and its key.
    void item();
    std::string out_;
    std::vector<bool> has_items_;  // of each object or array open, from the outermost
    std::string closers_;
    bool keyed_ = false;
    std::string line_;
    bool broken_ = false;
};

#endif
