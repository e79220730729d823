/*
 * Parses a textual filter chain into a graph that already holds its two ends, then configures it,
 * reporting any failure as false.
 */
#include "filter_graph.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/mem.h>
}

namespace vtrans {

bool LinkFilterGraph(AVFilterGraph* graph, AVFilterContext* source, AVFilterContext* sink, const std::string& desc)
{
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return false;
    }
    // Named from the description's side: the source's open output feeds its "in" label, and its
    // "out" label feeds the sink.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    int rc = avfilter_graph_parse_ptr(graph, desc.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    if (rc >= 0) rc = avfilter_graph_config(graph, nullptr);
    return rc >= 0;
}

}  // namespace vtrans
