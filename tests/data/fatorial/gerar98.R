# An unbalanced interpopulation factorial of lines in randomised blocks, one
# plant per plot, and its REML fit by lme4: the numbers the reports of models
# 98 and 196 are checked against (one reader and one fit for both;
# tests/test_fatorial_linhagens.cpp keeps them as constants). Run from this
# folder:
#   Rscript gerar98.R
# It rewrites modelo98.txt and prints the variance components, the block
# solutions and the BLUPs of every male, female and cross.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 5 male lines x 4 female lines, 4 blocks, one plot (one plant) of each
# cross per block; 8 plots lost. Columns of the reader: male, block,
# female, cross.
set.seed(98)
M <- 5; F <- 4; B <- 4
am <- rnorm(M, 0, 1.0); af <- rnorm(F, 0, 0.8); q <- matrix(rnorm(M * F, 0, 0.7), M, F); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (m in 1:M) for (f in 1:F) {
  i <- i + 1
  y <- round(30 + b[bb] + am[m] + af[f] + q[m, f] + rnorm(1, 0, 0.8), 2)
  d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("L", m), bloco = paste0("B", bb),
                           femea = paste0("F", f), cruz = paste0("L", m, "xF", f), arvore = 1, y = y))
}
d <- d[-sort(sample(nrow(d), 8)), ]
cab <- paste(c("Individuo", "Macho", "Bloco", "Femea", "Cruzamento", "Arvore", "Valor"), collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(r, collapse = " "))), "modelo98.txt")

fit <- lmer(y ~ 0 + bloco + (1 | macho) + (1 | femea) + (1 | cruz), data = d, REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("macho", "femea", "cruz")) { cat("ranef", g, "\n"); print(re[[g]]) }
