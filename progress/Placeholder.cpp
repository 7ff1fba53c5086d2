// placeholder until the save store lands
