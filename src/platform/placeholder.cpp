namespace reelvane::platform {}
