int c_api_dummy;
