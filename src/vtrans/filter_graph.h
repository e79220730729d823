// Joins a filter description between an already created source and sink.
#pragma once

#include <string>

struct AVFilterGraph;
struct AVFilterContext;

namespace vtrans {

// Parses desc between source ("in") and sink ("out") and configures the graph.
bool LinkFilterGraph(AVFilterGraph* graph, AVFilterContext* source, AVFilterContext* sink, const std::string& desc);

}  // namespace vtrans
