namespace reelvane {}
