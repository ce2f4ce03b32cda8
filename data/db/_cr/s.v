en-gb-x-rp
